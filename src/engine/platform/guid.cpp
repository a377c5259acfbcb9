/*
 * Makes, reads and writes 128-bit identifiers. NewGuid fills the bytes with system randomness and
 * then stamps the version and variant bits over it; Parse and ToString convert between the bytes
 * and the hyphenated form, with ToHex supplying the digits.
 */
#include "engine/platform/guid.h"

#include <sys/random.h>

#include <random>

namespace engine {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsHyphenAt(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

void FillRandom(std::array<uint8_t, 16>& bytes) {
  // A short or failed read falls through to random_device, which rewrites all 16 bytes.
  if (::getrandom(bytes.data(), bytes.size(), 0) == ssize_t(bytes.size())) return;
  static std::random_device device;
  for (auto& b : bytes) b = uint8_t(device());
}

}  // namespace

Guid Guid::NewGuid() {
  Guid g;
  FillRandom(g.bytes);
  // Only the high bits are replaced: 0xAB becomes 0x4B here, and 0xFF in byte 8 becomes 0xBF.
  g.bytes[6] = uint8_t((g.bytes[6] & 0x0F) | 0x40);  // version 4
  g.bytes[8] = uint8_t((g.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  Guid g;
  size_t nibble = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHyphenAt(i)) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const int v = HexValue(text[i]);
    if (v < 0) return std::nullopt;
    // The first digit of a pair fills the high half: "4f" gives 0x40, then 0x4F. This relies on
    // the bytes starting at zero.
    g.bytes[nibble / 2] = uint8_t(g.bytes[nibble / 2] | (nibble % 2 ? v : v << 4));
    ++nibble;
  }
  return g;
}

std::string Guid::ToHex() const {
  std::string out;
  out.reserve(32);
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

std::string Guid::ToString() const {
  const std::string hex = ToHex();
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20);
}

}  // namespace engine
