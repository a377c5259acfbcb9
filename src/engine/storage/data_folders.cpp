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

std::filesystem::path& ReadOnlySlot() {
  static std::filesystem::path dir = [] {
    const char* env = std::getenv("SHOPFLOOR_ASSETS");
    return std::filesystem::path(env && *env ? env : SHOPFLOOR_ASSETS_DIR);
  }();
  return dir;
}

}  // namespace

std::filesystem::path DataFolders::DefaultPersistent() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shopfloor";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "shopfloor";
}

const std::filesystem::path& DataFolders::Persistent() {
  auto& dir = PersistentSlot();
  if (dir.empty()) SetPersistent(DefaultPersistent());
  return dir;
}

void DataFolders::SetPersistent(std::filesystem::path dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("cannot create data folder " + dir.string() + ": " + ec.message());
  PersistentSlot() = std::move(dir);
}

const std::filesystem::path& DataFolders::ReadOnly() { return ReadOnlySlot(); }
void DataFolders::SetReadOnly(std::filesystem::path dir) { ReadOnlySlot() = std::move(dir); }

}  // namespace engine
