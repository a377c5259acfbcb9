/*
 * Turns markup into a flat list of characters that each carry their own colour and weight.
 * ParseRichText walks the text once, asks ReadTag about each '<', and keeps a stack of colours and
 * a bold depth as its only state. ReadTag hands colour values to ParseColor, which also serves
 * callers directly. StripRichText runs the same parser, so both agree on what counts as a tag.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cctype>

#include "engine/text/utf8.h"

namespace engine {
namespace {

struct NamedColor {
  const char* name;
  Color color;
};
// The names markup in the game's strings uses, with the usual engine values.
constexpr NamedColor kNamedColors[] = {
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},          {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},           {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"lime", {0, 1, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},       {"silver", {0.753f, 0.753f, 0.753f, 1}}, {"maroon", {0.5f, 0, 0, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},   {"teal", {0, 0.5f, 0.5f, 1}},
};

int HexNibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

enum class TagKind { None, Color, EndColor, Bold, EndBold };

struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  size_t length = 0;  // characters including the brackets
};

// Reads the tag starting at text[at] == '<'.
Tag ReadTag(std::u32string_view text, size_t at) {
  const size_t close = text.find(U'>', at);
  if (close == std::u32string_view::npos) return {};
  std::string body;
  for (size_t i = at + 1; i < close; ++i) {
    // Rejected before the narrowing below, which would otherwise turn U+0162 into 'b' (0x62) and
    // make a bold tag of it.
    if (text[i] > 0x7F) return {};
    body.push_back(static_cast<char>(text[i]));
  }
  Tag tag;
  // Set even when the tag is not understood, so kind has to be checked before length is used.
  tag.length = close - at + 1;
  std::string lower = body;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "b") {
    tag.kind = TagKind::Bold;
  } else if (lower == "/b") {
    tag.kind = TagKind::EndBold;
  } else if (lower == "/color") {
    tag.kind = TagKind::EndColor;
  } else if (lower.rfind("color=", 0) == 0) {
    std::string value = body.substr(6);
    // The size check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (ParseColor(value, tag.color)) tag.kind = TagKind::Color;
  }
  return tag;
}

}  // namespace

// Leaves out untouched on failure. Six digits keep alpha at 1: "#FF8000" gives 1, 0.502, 0, 1.
bool ParseColor(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < hex.size() / 2; ++c) {
      const int hi = HexNibble(hex[c * 2]), lo = HexNibble(hex[c * 2 + 1]);
      if (hi < 0 || lo < 0) return false;
      channels[c] = float(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& named : kNamedColors)
    if (lower == named.name) {
      out = named.color;
      return true;
    }
  return false;
}

std::vector<StyledChar> ParseRichText(std::u32string_view text, const Color& color, bool bold, bool richText) {
  std::vector<StyledChar> out;
  out.reserve(text.size());
  std::vector<Color> colors{color};
  int boldDepth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (richText && text[i] == U'<') {
      const Tag tag = ReadTag(text, i);
      bool consumed = true;
      switch (tag.kind) {
        case TagKind::Color:
          // Alpha multiplies the base colour's, not the enclosing tag's, so nested tags do not
          // fade each other.
          colors.push_back({tag.color.r, tag.color.g, tag.color.b, tag.color.a * color.a});
          break;
        case TagKind::EndColor:
          // The base colour is never popped, so colors.back() stays valid; a surplus end tag is
          // swallowed without effect.
          if (colors.size() > 1) colors.pop_back();
          break;
        case TagKind::Bold:
          ++boldDepth;
          break;
        case TagKind::EndBold:
          // Stopping at zero keeps a stray end tag from cancelling a later bold tag.
          boldDepth = std::max(0, boldDepth - 1);
          break;
        case TagKind::None:
          // Only the '<' is then shown and scanning resumes at the next character, so in "<x <b>"
          // the bold tag is still found.
          consumed = false;
          break;
      }
      if (consumed) {
        // The loop's ++i adds the last step: a 3-character tag at 5 moves i to 7, then 8.
        i += tag.length - 1;
        continue;
      }
    }
    out.push_back({text[i], colors.back(), bold || boldDepth > 0});
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::u32string plain;
  // Colour and weight are dropped here, so the style arguments do not matter.
  for (const StyledChar& c : ParseRichText(DecodeUtf8(text), Color::White(), false, true)) plain.push_back(c.codepoint);
  return EncodeUtf8(plain);
}

}  // namespace engine
