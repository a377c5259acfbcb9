#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/sound_recipe.h"

namespace engine {

// Renders one variant to mono samples in -1..1, exactly duration × sampleRate long. In a loop,
// whatever rings past the end (releases, late notes) wraps onto the start, so the clip repeats
// without a seam. Deterministic: the same recipe always gives the same samples.
std::vector<float> SynthesizeVariant(const SoundVariant& variant, int sampleRate, bool loop);

struct RenderedSound {
  std::string name;
  float volume = 1;
  std::vector<std::shared_ptr<AudioClip>> variants;  // named name, name_2, name_3...
};

// Every sound of a library as 16-bit clips.
std::vector<RenderedSound> RenderSoundLibrary(const SoundLibrary& library);

}  // namespace engine
