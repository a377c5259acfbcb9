#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace engine {

// One displayed character with the style its markup gave it.
struct StyledChar {
  char32_t codepoint;
  Color color;
  bool bold;
};

// Splits markup into displayed characters. Understands <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> ... </color> and <b> ... </b>, nested. A colour tag sets red, green and blue and
// multiplies alpha, so fading the text still fades tagged words. Tags that are not understood stay
// visible as typed. With richText off every character is displayed.
std::vector<StyledChar> ParseRichText(std::u32string_view text, const Color& color, bool bold, bool richText);

// "#RRGGBB", "#RRGGBBAA" or a colour name (white, black, red, green, blue, yellow, cyan, magenta,
// orange, grey/gray, purple, brown, lime, ...). False when not understood.
bool ParseColor(std::string_view text, Color& out);

// The displayed characters of markup, tags removed.
std::string StripRichText(std::string_view text);

}  // namespace engine
