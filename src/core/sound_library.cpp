/*
 * Keeps sound variants by group id and draws one per lookup. LoadFolder turns a manifest into
 * groups that carry clip names but no audio, Init files them in the dictionary, and
 * GetSoundFromName loads a clip when it is first drawn and keeps it for later draws.
 */
#include "core/sound_library.h"

#include <filesystem>

#include "engine/audio/clip_groups.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace Pelko::Runtime {

void SoundLibrary::Init(const std::vector<SoundGroup>& groups) {
  for (const SoundGroup& group : groups) {
    // An empty group is left out, because the draw in GetSoundFromName needs at least one clip to
    // index.
    if (group.clips.empty()) continue;
    if (!groupDictionary.emplace(group.groupID, group.clips).second)
      engine::Log::Warn("SoundLibrary: the group id " + group.groupID + " is listed twice; the first is kept");
  }
}

std::vector<SoundGroup> SoundLibrary::LoadFolder(const std::string& folder) {
  std::vector<SoundGroup> groups;
  for (const engine::ClipGroupManifest& listed : engine::ReadClipGroupManifest(folder)) {
    SoundGroup group{listed.id, {}};
    // The folder "SFX Groups" and the file "Pop1.wav" give the clip name "SFX Groups/Pop1".
    for (const std::string& file : listed.files)
      group.clips.push_back({listed.volume, nullptr, folder + "/" + std::filesystem::path(file).stem().string()});
    groups.push_back(std::move(group));
  }
  return groups;
}

const Sound* SoundLibrary::GetSoundFromName(const std::string& name) {
  const auto it = groupDictionary.find(name);
  if (it == groupDictionary.end()) return nullptr;
  std::vector<Sound>& sounds = it->second;
  // Relies on Range leaving out its upper bound: with three clips, Range(0, 3) has to give 0, 1 or
  // 2.
  Sound& sound = sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
  if (!sound.audioClip && !sound.clipName.empty()) sound.audioClip = engine::LoadClip(sound.clipName);
  return &sound;
}

}  // namespace Pelko::Runtime
