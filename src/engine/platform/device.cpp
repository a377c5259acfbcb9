/*
 * Gathers facts about the machine from system files, uname and the environment. Hardware, system
 * and locale values are read afresh on each call and fall back to fixed text when a source is
 * missing. The identifier is different: uniqueId keeps it in memory under a mutex, and
 * LoadOrCreateId reads it from disk or makes and stores a new one.
 */
#include "engine/platform/device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/platform/guid.h"
#include "engine/platform/language_names.h"
#include "engine/platform/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"

namespace engine {
namespace {

std::string TrimText(std::string text) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // base() turns the reverse iterator into the position just after the last character kept.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

// An unreadable file counts as empty, and a file without a newline is taken whole.
std::string FirstLine(const std::filesystem::path& file) {
  const std::string text = ReadFile(file).value_or("");
  return TrimText(text.substr(0, text.find('\n')));
}

struct Locale {
  std::string language = "en";
  std::string region = "US";
};

bool AllOf(const std::string& text, int (*test)(int)) {
  return std::ranges::all_of(text, [test](unsigned char c) { return test(c) != 0; });
}

// "de_DE.UTF-8" is cut to "de_DE", then split into "de" and "DE". The first variable that is not
// empty decides alone: with LC_ALL set to "C", LANG is not consulted and the defaults are
// returned, since one letter is no language. A bad region leaves "US" but keeps the language.
Locale CurrentLocale() {
  Locale locale;
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) {
      name = value;
      break;
    }
  name = name.substr(0, name.find_first_of(".@"));
  std::string language = name.substr(0, name.find('_'));
  if (language.size() < 2 || language.size() > 3 || !AllOf(language, isalpha)) return locale;
  std::ranges::transform(language, language.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  locale.language = language;
  if (const size_t underscore = name.find('_'); underscore != std::string::npos) {
    std::string region = name.substr(underscore + 1);
    if (region.size() == 2 && AllOf(region, isalpha)) {
      std::ranges::transform(region, region.begin(), [](unsigned char c) { return char(std::toupper(c)); });
      locale.region = region;
    }
  }
  return locale;
}

// Matches the form Guid::ToHex writes, so a stored identifier passes when it is read back.
bool IsIdentifier(const std::string& id) {
  return id.size() == 32 && std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string LoadOrCreateId(const std::filesystem::path& file) {
  std::string id = FirstLine(file);
  if (IsIdentifier(id)) return id;
  if (!id.empty()) Log::Warn("device: " + file.string() + " holds no valid identifier; making a new one");
  id = Guid::NewGuid().ToHex();
  // If the write fails the new identifier is still returned, and uniqueId caches it for as long as
  // the folder stays the same.
  if (WriteResult written = AtomicFile::Write(file, id + "\n"); !written)
    Log::Error("device: cannot keep the identifier, it will change at the next start: " + written.error);
  return id;
}

}  // namespace

std::string Device::model() {
  const std::filesystem::path dmi = "/sys/devices/virtual/dmi/id";
  // The outer trim removes the joining space when one or both of the files give nothing.
  const std::string model = TrimText(FirstLine(dmi / "sys_vendor") + " " + FirstLine(dmi / "product_name"));
  if (!model.empty()) return model;
  utsname names{};
  return ::uname(&names) == 0 ? names.machine : "unknown";
}

std::string Device::operatingSystem() {
  utsname names{};
  std::string text = ::uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";
  const std::string release = ReadFile("/etc/os-release").value_or("");
  const size_t at = release.find("PRETTY_NAME=");
  // Only a match at the start of a line counts, so a longer key that ends in the same letters is
  // not taken for it.
  if (at != std::string::npos && (at == 0 || release[at - 1] == '\n')) {
    // 12 is the length of "PRETTY_NAME=". Without a closing newline the count comes out huge, and
    // substr stops at the end of the text.
    std::string pretty = release.substr(at + 12, release.find('\n', at) - at - 12);
    std::erase(pretty, '"');
    if (!pretty.empty()) text += " (" + pretty + ")";
  }
  return text;
}

std::string Device::language() { return LanguageName(CurrentLocale().language); }
std::string Device::languageCode() { return CurrentLocale().language; }
std::string Device::region() { return CurrentLocale().region; }

std::string Device::uniqueId() {
  // Cached per data folder: tests and --data-dir may point elsewhere.
  static std::mutex mutex;
  static std::filesystem::path cachedFile;
  static std::string cachedId;
  std::lock_guard lock(mutex);
  const std::filesystem::path file = DataFolders::Persistent() / "device_id";
  // cachedFile starts empty, so the first call loads; later calls load again only when the data
  // folder has changed.
  if (file != cachedFile) {
    cachedId = LoadOrCreateId(file);
    cachedFile = file;
  }
  return cachedId;
}

}  // namespace engine
