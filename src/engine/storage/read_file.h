#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole content of a file; nullopt when it does not exist or cannot be read, with the reason
// in `error` when given (empty for a missing file).
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
