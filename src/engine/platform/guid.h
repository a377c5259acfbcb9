#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 128-bit identifiers in the standard 36-character form (8-4-4-4-12 lowercase hex digits).
struct Guid {
  std::array<uint8_t, 16> bytes{};

  // Random version 4, from the system's entropy (not the seedable Random, so tests that seed
  // it still get distinct identifiers).
  static Guid NewGuid();
  // Accepts the 36-character form in either case.
  static std::optional<Guid> Parse(std::string_view text);

  std::string ToString() const;
  // The 32 hex digits without hyphens.
  std::string ToHex() const;
  bool operator==(const Guid&) const = default;
};

}  // namespace engine
