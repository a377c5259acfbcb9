#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/assets/json_reader.h"
#include "engine/assets/result.h"
#include "engine/platform/log.h"

namespace engine {

// Data by resource path in the read-only data folder: "Pelko/ConfigData" is
// <assets>/Pelko/ConfigData.json. Loaded once and shared; errors are logged here and returned,
// naming the file, the JSON pointer and what was expected.
class Resources {
 public:
  static std::filesystem::path FileOf(const std::string& path);
  // The file as messages name it: "assets/Pelko/ConfigData.json".
  static std::string SourceName(const std::string& path);

  static Result<std::shared_ptr<const nlohmann::json>> LoadJson(const std::string& path);
  // Relative, without "..": a path that stays inside the data folder.
  static bool IsResourcePath(const std::string& path);

  // A plain record (a struct with Reflect(FieldVisitor&)) read from the JSON object in the file.
  template <class T>
  static Result<std::shared_ptr<const T>> Load(const std::string& path) {
    const std::string key = CacheKey(path);
    if (auto cached = Cached(typeid(T), key)) return std::static_pointer_cast<const T>(cached);
    auto json = LoadJson(path);
    if (!json) return Failure{json.error()};
    auto record = std::make_shared<T>();
    if (Result<void> read = ReadRecord(**json, SourceName(path), *record); !read) {
      Log::Error(read.error());
      return Failure{read.error()};
    }
    Keep(typeid(T), key, record);
    return std::shared_ptr<const T>(std::move(record));
  }

  // Forgets everything loaded (tests; data folder changes).
  static void Clear();
  // Changes with every Clear, so what is derived from loaded data knows when to read it again.
  static uint64_t Generation();

 private:
  static std::string CacheKey(const std::string& path) { return FileOf(path).string(); }
  static std::shared_ptr<const void> Cached(const std::type_info& type, const std::string& key);
  static void Keep(const std::type_info& type, const std::string& key, std::shared_ptr<const void> value);
};

}  // namespace engine
