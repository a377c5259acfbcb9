#pragma once

#include <string>
#include <vector>

#include "engine/testing/app.h"

namespace engine {

struct CommandLine {
  AppOptions options;
  bool help = false;
};

// args[0] is the program name. False on a bad flag, value or script, with a message naming it.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string UsageText();
// The catalog entry named (ignoring case), or nullptr.
const SceneEntry* FindScene(const SceneCatalog& scenes, const std::string& name);

}  // namespace engine
