// soundgen --out DIR RECIPE.json...
// Renders every sound of the recipe files into DIR/<folder>/<name>.wav and writes each folder's
// groups.json. Any bad recipe stops it with the file and field at fault, so a broken recipe fails
// the build instead of shipping silence.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/recipe_command_line.h"

#include "engine/audio/synth/sound_recipe.h"
#include "engine/audio/synth/synthesizer.h"
#include "engine/audio/wav.h"

namespace fs = std::filesystem;

namespace {

struct FolderOutput {
  nlohmann::json groups = nlohmann::json::array();
  std::map<std::string, std::string> fileOfName;  // sound name -> recipe file that defines it
};

// Written beside the target and renamed over it, so a killed build never leaves half a file.
bool WriteFile(const fs::path& path, const void* data, size_t size) {
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "soundgen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const tools::RecipeCommandLine args = tools::ParseRecipeCommandLine(argc, argv);
  if (!args.ok()) return Fail("usage: soundgen --out DIR RECIPE.json...");
  const fs::path& outDir = args.outDir;
  const std::vector<fs::path>& recipes = args.recipes;

  std::map<std::string, FolderOutput> folders;
  size_t files = 0;
  for (const fs::path& recipe : recipes) {
    auto parsed = engine::LoadSoundLibrary(recipe);
    if (!parsed.library) return Fail(parsed.error);
    const engine::SoundLibrary& library = *parsed.library;
    FolderOutput& folder = folders[library.folder];
    const fs::path dir = outDir / library.folder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());
    for (const auto& sound : engine::RenderSoundLibrary(library)) {
      auto [it, fresh] = folder.fileOfName.emplace(sound.name, recipe.string());
      if (!fresh)
        return Fail(recipe.string() + ": sound \"" + sound.name + "\" of folder \"" + library.folder +
                    "\" is also defined in " + it->second);
      nlohmann::json names = nlohmann::json::array();
      for (const auto& clip : sound.variants) {
        const std::string file = clip->name() + ".wav";
        const auto bytes = engine::EncodeWav(*clip);
        if (!WriteFile(dir / file, bytes.data(), bytes.size())) return Fail("cannot write " + (dir / file).string());
        names.push_back(file);
        ++files;
      }
      folder.groups.push_back({{"id", sound.name}, {"volume", sound.volume}, {"files", names}});
    }
  }
  for (const auto& [name, folder] : folders) {
    const std::string text = nlohmann::json{{"groups", folder.groups}}.dump(2) + "\n";
    const fs::path manifest = outDir / name / "groups.json";
    if (!WriteFile(manifest, text.data(), text.size())) return Fail("cannot write " + manifest.string());
  }
  std::printf("soundgen: %zu sounds in %zu folders under %s\n", files, folders.size(), outDir.string().c_str());
  return 0;
}
