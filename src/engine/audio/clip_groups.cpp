/*
 * Finds generated sounds under one replaceable folder and loads them either as groups listed in a
 * groups.json or singly by name. Groups are read in two steps, the manifest first and then its WAV
 * files, and bad entries are left out so that the rest still load. Single clips go through a cache
 * that the groups do not use.
 */
#include "engine/audio/clip_groups.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/wav.h"
#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"

#ifndef SHOPFLOOR_SOUNDS_DIR
#define SHOPFLOOR_SOUNDS_DIR "sounds"
#endif

namespace engine {
namespace {

// Resolved on first use and returned by reference, so SetSoundsFolder can replace it for later
// lookups.
std::filesystem::path& Folder() {
  static std::filesystem::path folder = DataFolders::Generated("SHOPFLOOR_SOUNDS", "sounds", SHOPFLOOR_SOUNDS_DIR);
  return folder;
}

}  // namespace

const std::filesystem::path& SoundsFolder() { return Folder(); }
void SetSoundsFolder(std::filesystem::path dir) { Folder() = std::move(dir); }

std::vector<ClipGroupManifest> ReadClipGroupManifest(const std::string& folder) {
  const auto manifestPath = SoundsFolder() / folder / "groups.json";
  std::ifstream in(manifestPath);
  if (!in) {
    Log::Error("audio: no sound groups at " + manifestPath.string() + " (is the sound generator built?)");
    return {};
  }
  // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
  // ends in the same error as a missing list.
  const auto manifest = nlohmann::json::parse(in, nullptr, false);
  const auto* groups = manifest.is_object() && manifest.contains("groups") ? &manifest["groups"] : nullptr;
  if (!groups || !groups->is_array()) {
    Log::Error("audio: " + manifestPath.string() + ": groups: expected a list");
    return {};
  }
  std::vector<ClipGroupManifest> out;
  for (size_t i = 0; i < groups->size(); ++i) {
    const auto& g = (*groups)[i];
    const std::string where = manifestPath.string() + ": groups[" + std::to_string(i) + "]";
    // The object test must come first, since value() throws on other types. A missing key yields
    // null and fails the type test.
    if (!g.is_object() || !g.value("id", nlohmann::json()).is_string() || !g.value("files", nlohmann::json()).is_array()) {
      Log::Error("audio: " + where + ": expected an id and a list of files");
      continue;
    }
    ClipGroupManifest group{g["id"].get<std::string>(), 1.0f, {}};
    if (g.contains("volume") && g["volume"].is_number()) group.volume = g["volume"].get<float>();
    for (const auto& file : g["files"])
      if (file.is_string()) group.files.push_back(file.get<std::string>());
    out.push_back(std::move(group));
  }
  return out;
}

// A group's volume is copied to each of its clips. A group whose files all fail to load is still
// returned, with no clips.
std::vector<ClipGroup> LoadClipGroups(const std::string& folder) {
  const auto dir = SoundsFolder() / folder;
  std::vector<ClipGroup> out;
  for (const ClipGroupManifest& listed : ReadClipGroupManifest(folder)) {
    ClipGroup group{listed.id, {}};
    for (const std::string& file : listed.files)
      if (auto clip = LoadWav(dir / file)) group.clips.push_back({std::move(clip), listed.volume});
    out.push_back(std::move(group));
  }
  return out;
}

AudioClipPtr LoadClip(const std::string& folder, const std::string& name) {
  static std::map<std::filesystem::path, AudioClipPtr> loaded;  // clips are small and few
  const auto file = SoundsFolder() / folder / (name + ".wav");
  // The key is the full path, so a changed sounds folder cannot return clips from the old one. A
  // failed load leaves a null entry, which the next call tries again.
  AudioClipPtr& clip = loaded[file];
  if (!clip) clip = LoadWav(file);
  return clip;
}

AudioClipPtr LoadClip(const std::string& path) {
  // Splits at the last slash: "A/B/C" means clip C in folder "A/B".
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    Log::Error("audio: clip \"" + path + "\" is not named as Folder/Name");
    return nullptr;
  }
  return LoadClip(path.substr(0, slash), path.substr(slash + 1));
}

}  // namespace engine
