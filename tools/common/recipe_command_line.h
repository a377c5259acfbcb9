#pragma once

// The command line the asset generators share: TOOL --out DIR RECIPE.json...
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct RecipeCommandLine {
  std::filesystem::path outDir;
  std::vector<std::filesystem::path> recipes;
  bool ok() const { return !outDir.empty() && !recipes.empty(); }
};

inline RecipeCommandLine ParseRecipeCommandLine(int argc, char** argv) {
  RecipeCommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      line.outDir = argv[++i];
    else
      line.recipes.emplace_back(arg);
  }
  return line;
}

}  // namespace tools
