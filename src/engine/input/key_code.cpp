/*
 * Translates between key codes and their names. Code to name is a table index; name to code tries
 * a single digit, then the table, then the aliases, with letter case ignored in the last two.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// The position of a name is its key's numeric value, so the order must match the enum. A name too
// few would leave a null pointer at the end, which the lookup by name cannot compare.
constexpr std::array<const char*, kKeyCodeCount> kKeyNames = {
    "None",   "A",      "B",      "C",      "D",         "E",       "F",         "G",         "H",
    "I",      "J",      "K",      "L",      "M",         "N",       "O",         "P",         "Q",
    "R",      "S",      "T",      "U",      "V",         "W",       "X",         "Y",         "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",    "Alpha5",  "Alpha6",    "Alpha7",    "Alpha8",
    "Alpha9", "Space",  "Return", "Escape", "Backspace", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1",     "F2",     "F3",     "F4",     "F5",        "F6",      "F7",        "F8",        "F9",
    "F10",    "F11",    "F12",
};

struct Alias {
  const char* name;
  KeyCode key;
};
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},   {"esc", KeyCode::Escape},     {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

const char* KeyCodeName(KeyCode key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCodeCount ? kKeyNames[i] : "None";
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // "7" gives Alpha0 + 7, which is Alpha7; this relies on the digit keys being consecutive.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  // Starts at 1, so "None" is not accepted as a key name.
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (EqualsIgnoringCase(name, kKeyNames[i])) return static_cast<KeyCode>(i);
  for (const Alias& a : kAliases)
    if (EqualsIgnoringCase(name, a.name)) return a.key;
  return std::nullopt;
}

}  // namespace engine
