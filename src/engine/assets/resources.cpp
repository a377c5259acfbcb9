/*
 * Finds, reads and caches JSON files of the read-only data folder. LoadJson checks the path, looks
 * in the cache, then reads and parses the file; the typed Load in the header builds on it and uses
 * the same cache. All entries live in one map until Clear, which also advances the generation that
 * holders of derived data compare.
 */
#include "engine/assets/resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <typeindex>

#include "engine/storage/data_folders.h"

namespace engine {
namespace {

using ResourceCache = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>;

// The type is part of the key, so one file can be cached both as raw JSON and as a record. The
// void pointer is cast back to the type it was stored under.
ResourceCache& TheCache() {
  static ResourceCache cache;
  return cache;
}

std::string ParseMessage(const nlohmann::json::parse_error& e) {
  // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
  std::string what = e.what();
  const size_t tag = what.find("] ");
  return tag == std::string::npos ? what : what.substr(tag + 2);
}

}  // namespace

std::filesystem::path Resources::FileOf(const std::string& path) { return DataFolders::ReadOnly() / (path + ".json"); }

std::string Resources::SourceName(const std::string& path) {
  std::filesystem::path folder = DataFolders::ReadOnly().lexically_normal();
  // A folder written with a trailing slash, as "data/assets/", has an empty last part; its parent
  // path is "data/assets", whose last part is "assets".
  if (folder.filename().empty()) folder = folder.parent_path();
  return folder.filename().generic_string() + "/" + path + ".json";
}

bool Resources::IsResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  // Compares whole parts, so a name such as "a..b" is allowed.
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

Result<std::shared_ptr<const nlohmann::json>> Resources::LoadJson(const std::string& path) {
  const auto fail = [&](const std::string& message) -> Result<std::shared_ptr<const nlohmann::json>> {
    const std::string full = SourceName(path) + ": " + message;
    Log::Error(full);
    return Failure{full};
  };
  if (!IsResourcePath(path)) return fail("not a resource path (relative to the data folder, without \"..\")");
  // The key holds the full file path, so after a change of data folder the former folder's entry
  // is not returned.
  const std::string key = CacheKey(path);
  if (auto cached = Cached(typeid(nlohmann::json), key)) return std::static_pointer_cast<const nlohmann::json>(cached);

  const std::filesystem::path file = FileOf(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("file not found");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened. An empty file gets past this and fails in the parse.
  if (!in) return fail("cannot read the file");
  auto json = std::make_shared<nlohmann::json>();
  try {
    *json = nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    return fail(ParseMessage(e));
  }
  // Only successes are kept; a failed load is tried and logged again at the next call.
  Keep(typeid(nlohmann::json), key, json);
  return std::shared_ptr<const nlohmann::json>(std::move(json));
}

namespace {
uint64_t clears = 0;
}  // namespace

// Drops only the cache's own shares: data that callers still hold stays valid.
void Resources::Clear() {
  TheCache().clear();
  ++clears;
}

uint64_t Resources::Generation() { return clears; }

std::shared_ptr<const void> Resources::Cached(const std::type_info& type, const std::string& key) {
  auto it = TheCache().find({std::type_index(type), key});
  return it == TheCache().end() ? nullptr : it->second;
}

void Resources::Keep(const std::type_info& type, const std::string& key, std::shared_ptr<const void> value) {
  TheCache()[{std::type_index(type), key}] = std::move(value);
}

}  // namespace engine
