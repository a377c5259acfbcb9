#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Pelko::Runtime {

struct Sound {
  float volume = 1;  // 0..1
  engine::AudioClipPtr audioClip;  // read on first play, so start-up reads no sound
  std::string clipName;            // "Folder/Name" of the generated clip
};

struct SoundGroup {
  std::string groupID;  // the name callers use
  std::vector<Sound> clips;
};

// Sound groups by id; each lookup draws one of the group's variants at random.
class SoundLibrary {
 public:
  void Init(const std::vector<SoundGroup>& groups);
  // The groups of one generated sounds folder ("SFX Groups", "Music Groups", "Loop Groups"), as
  // its manifest lists them; each clip is read when it is first drawn.
  static std::vector<SoundGroup> LoadFolder(const std::string& folder);
  // nullptr for an unknown id.
  const Sound* GetSoundFromName(const std::string& name);
  bool Has(const std::string& name) const { return groupDictionary.count(name) > 0; }

  std::map<std::string, std::vector<Sound>> groupDictionary;
};

}  // namespace Pelko::Runtime
