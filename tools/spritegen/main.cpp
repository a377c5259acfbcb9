// spritegen --out DIR [--root DIR] RECIPES.json...
// Paints every picture of the recipe files into DIR/<file name>/<picture>.png (assets/pictures/
// sprites.json gives DIR/sprites/...; with --root assets/pictures, sprites/items.json gives
// DIR/sprites/items/..., pictures that Image widgets name "items/<picture>"). A bad recipe stops it with the file and field at fault, so
// a broken recipe fails the build instead of shipping an empty picture.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/recipe_command_line.h"

#include "engine/render/png.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/read_file.h"
#include "engine/ui/picture_recipe.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "spritegen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const tools::RecipeCommandLine args = tools::ParseRecipeCommandLine(argc, argv);
  if (!args.ok()) return Fail("usage: spritegen --out DIR [--root DIR] RECIPES.json...");
  const fs::path& outDir = args.outDir;
  const std::vector<fs::path>& recipes = args.recipes;
  for (const fs::path& file : recipes) {
    const std::string where = file.filename().string();
    std::string error;
    auto text = engine::ReadFile(file, &error);
    if (!text) return Fail(where + ": " + (error.empty() ? "file not found" : error));
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return Fail(where + ": not a JSON object of named pictures");
    for (const auto& [name, recipe] : doc.items()) {
      auto bitmap = engine::PaintPicture(recipe, where + ": /" + name);
      if (!bitmap) return Fail(bitmap.error());
      const std::string png = engine::EncodePng(*bitmap);
      if (png.empty()) return Fail(where + ": /" + name + ": could not encode the picture");
      const fs::path target = outDir / tools::RecipeFolder(args, file) / (name + ".png");
      if (auto written = engine::AtomicFile::Write(target, png); !written) return Fail(target.string() + ": " + written.error);
    }
  }
  return 0;
}
