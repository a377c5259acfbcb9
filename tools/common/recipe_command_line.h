#pragma once

// The command line the asset generators share: TOOL --out DIR [--root DIR] RECIPE.json...
// With --root, a recipe in a sub-folder of it makes its output in the same sub-folder of --out.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct RecipeCommandLine {
  std::filesystem::path outDir;
  std::filesystem::path root;
  std::vector<std::filesystem::path> recipes;
  bool ok() const { return !outDir.empty() && !recipes.empty(); }
};

inline RecipeCommandLine ParseRecipeCommandLine(int argc, char** argv) {
  RecipeCommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      line.outDir = argv[++i];
    else if (arg == "--root" && i + 1 < argc)
      line.root = argv[++i];
    else
      line.recipes.emplace_back(arg);
  }
  return line;
}

// The output folder of a recipe: "pictures/sprites.json" gives "sprites", and with the root
// "pictures", "pictures/sprites/items.json" gives "sprites/items".
inline std::filesystem::path RecipeFolder(const RecipeCommandLine& line, const std::filesystem::path& recipe) {
  if (line.root.empty()) return recipe.stem();
  return recipe.lexically_normal().lexically_relative(line.root.lexically_normal()).replace_extension();
}

}  // namespace tools
