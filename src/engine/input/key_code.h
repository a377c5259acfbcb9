#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game and its debug shortcuts read. Letters and digits follow the typed character.
enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Canonical name ("A", "Alpha1", "Space", "UpArrow", "F5").
const char* KeyCodeName(KeyCode key);
// Case-insensitive; also takes a bare digit ("1"), "Enter", "Esc" and "Up"/"Down"/"Left"/"Right".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
