#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace engine {

// One step of a --script file.
struct ScriptStep {
  enum class Kind { Wait, Tap, Drag, Key, Text, Screenshot, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  double seconds = 0;            // wait, drag
  std::string argument;          // tap: object name; text: the text; screenshot: the file
  Vector2 from{0, 0}, to{0, 0};  // drag, screen pixels with the origin bottom-left
  KeyCode key = KeyCode::None;
};

// A plain-text list of steps, one a line:
//   wait SECONDS | tap OBJECT-NAME | drag X1 Y1 X2 Y2 SECONDS | key NAME | text STRING |
//   screenshot FILE | quit
// Blank lines and lines starting with # are skipped.
struct Script {
  std::string file;  // as named on the command line, for messages
  std::vector<ScriptStep> steps;
};

// False on the first bad line, with "FILE:LINE: what is wrong" in error.
bool ParseScript(std::string_view text, const std::string& file, Script& out, std::string& error);
// Reads and parses a file; a file that cannot be read is an error too.
bool LoadScript(const std::filesystem::path& file, Script& out, std::string& error);

}  // namespace engine
