/*
 * Finds the game's two data folders and keeps each path in a function-local static. The persistent
 * one is chosen and created on first use unless SetPersistent() came first; the read-only one is
 * looked up once through Generated(). Callers get references to these slots, so a later setter
 * call changes what they see.
 */
#include "engine/storage/data_folders.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/log.h"

namespace engine {
namespace {

std::filesystem::path& PersistentSlot() {
  static std::filesystem::path dir;
  return dir;
}

const char* AssetsVariable() {
  const char* env = std::getenv("SHOPFLOOR_ASSETS");
  // A variable set to nothing counts as unset.
  return env && *env ? env : nullptr;
}

std::filesystem::path& ReadOnlySlot() {
  // Runs once, at the first call, so later changes to the variable have no effect.
  static std::filesystem::path dir = DataFolders::Generated("SHOPFLOOR_ASSETS", "assets", SHOPFLOOR_ASSETS_DIR);
  return dir;
}

}  // namespace

std::filesystem::path DataFolders::DefaultPersistent() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shopfloor";
  const char* home = std::getenv("HOME");
  // With HOME missing too, the path falls back to .local/share/shopfloor under the working
  // directory.
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "shopfloor";
}

const std::filesystem::path& DataFolders::Persistent() {
  auto& dir = PersistentSlot();
  // An empty slot means not chosen yet. SetPersistent() fills it even on failure, so the failure
  // is logged once and not retried at every call.
  if (dir.empty()) SetPersistent(DefaultPersistent());
  return dir;
}

bool DataFolders::SetPersistent(std::filesystem::path dir, std::string* error) {
  std::error_code ec;
  std::string why;
  // create_directories() returns false for a folder that already exists, so the error code
  // decides, not the result.
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
    why = "the data folder " + dir.string() + " is a file, not a folder";
  else if (std::filesystem::create_directories(dir, ec); ec)
    why = "cannot create the data folder " + dir.string() + ": " + ec.message();
  PersistentSlot() = std::move(dir);
  if (why.empty()) return true;
  if (error)
    *error = why;
  else
    Log::Error(why);
  return false;
}

const std::filesystem::path& DataFolders::ReadOnly() { return ReadOnlySlot(); }
void DataFolders::SetReadOnly(std::filesystem::path dir) { ReadOnlySlot() = std::move(dir); }

bool DataFolders::CheckReadOnly(std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(ReadOnly(), ec)) return true;
  if (error)
    *error = AssetsVariable() ? "SHOPFLOOR_ASSETS is " + ReadOnly().string() + ", which is not a folder"
                              : "the game's assets folder " + ReadOnly().string() + " is missing";
  return false;
}

std::filesystem::path DataFolders::Installed(const std::string& name) {
  std::error_code ec;
  // The link names the running binary: /opt/game/bin/app with name "assets" leads to
  // /opt/game/share/shopfloor/assets.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::filesystem::path dir = (exe.parent_path() / ".." / "share" / "shopfloor" / name).lexically_normal();
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

std::filesystem::path DataFolders::Generated(const char* variable, const std::string& name,
                                             const std::filesystem::path& buildTree) {
  // The variable wins without a check that the folder exists, and the build tree's path is
  // returned unchecked as well.
  if (const char* env = std::getenv(variable); env && *env) return env;
  std::filesystem::path installed = Installed(name);
  return installed.empty() ? buildTree : installed;
}

}  // namespace engine
