#include "core/sound_library.h"

#include "engine/audio/clip_groups.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace Pelko::Runtime {

void SoundLibrary::Init(const std::vector<SoundGroup>& groups) {
  for (const SoundGroup& group : groups) {
    if (group.clips.empty()) continue;
    if (!groupDictionary.emplace(group.groupID, group.clips).second)
      engine::Log::Warn("SoundLibrary: the group id " + group.groupID + " is listed twice; the first is kept");
  }
}

std::vector<SoundGroup> SoundLibrary::LoadFolder(const std::string& folder) {
  std::vector<SoundGroup> groups;
  for (const engine::ClipGroup& clipGroup : engine::LoadClipGroups(folder)) {
    SoundGroup group{clipGroup.id, {}};
    for (const engine::ClipVariant& variant : clipGroup.clips) group.clips.push_back({variant.volume, variant.clip});
    groups.push_back(std::move(group));
  }
  return groups;
}

const Sound* SoundLibrary::GetSoundFromName(const std::string& name) const {
  const auto it = groupDictionary.find(name);
  if (it == groupDictionary.end()) return nullptr;
  const std::vector<Sound>& sounds = it->second;
  return &sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
}

}  // namespace Pelko::Runtime
