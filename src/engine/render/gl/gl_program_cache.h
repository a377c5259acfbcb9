#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linked shader programs kept between runs as the driver's own binaries, one file per program
// and context. Compiling GLSL costs milliseconds a program, and a driver's compiler may hold
// several MB from its first use to the end of the process; a program loaded from its binary
// needs neither. A binary is only taken back for the same sources under the same driver.
class GlProgramCache {
 public:
  struct Binary {
    uint32_t format = 0;  // the driver's binary format
    std::string bytes;
  };

  // Keeps nothing.
  GlProgramCache() = default;
  // `driver` names what the binaries are good for (vendor, renderer, version).
  GlProgramCache(std::filesystem::path folder, std::string driver);

  bool enabled() const { return !folder_.empty(); }
  // The key of a program's full sources under this driver.
  uint64_t KeyOf(std::string_view vertex, std::string_view fragment) const;
  // The binary kept for `name` (with its context, "mesh LIT gl") when it was made from `key`.
  std::optional<Binary> Find(const std::string& name, uint64_t key) const;
  // Replaces what was kept for `name`; a failure is logged and only costs a compile next run.
  void Store(const std::string& name, uint64_t key, const Binary& binary) const;
  std::filesystem::path FileOf(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  std::string driver_;
};

}  // namespace engine
