#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Bounds for JSON that comes from outside the binary (files a player or a server can change).
// Nesting is what would otherwise overflow the stack: copies, merges and dumps of a document
// recurse once per level.
struct JsonLimits {
  static constexpr size_t kDefaultMaxBytes = size_t{1} << 20;
  static constexpr int kDefaultMaxDepth = 128;

  size_t maxBytes = kDefaultMaxBytes;
  int maxDepth = kDefaultMaxDepth;
  bool allowComments = false;
};

// The document, or nullopt with one line in *error saying why: larger than the limit, nested
// deeper than the limit, or where the syntax breaks ("parse error at line 3, column 7: ...").
template <class Json = nlohmann::json>
std::optional<Json> ParseOutsideJson(std::string_view text, std::string* error, const JsonLimits& limits = {});

// The same for a file. A missing file gives nullopt with an empty *error; a file over the size
// limit is refused before it is read.
template <class Json = nlohmann::json>
std::optional<Json> ReadOutsideJsonFile(const std::filesystem::path& file, std::string* error,
                                        const JsonLimits& limits = {});

}  // namespace engine
