#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {

// Two looping sources, "Music source 1" and "Music source 2", created as children of its object,
// that take turns: each Play starts the clip on the idle one and cross-fades linearly over the
// given time, the new one rising to the given volume while the old one falls to silence. The
// silent one keeps playing until the next Play or Stop, as the game's music does.
class MusicPlayer : public Component {
 public:

  void Play(const AudioClipPtr& clip, float fadeSeconds, float volume = 1);
  void Stop();

  int activeIndex() const { return active_; }
  AudioSource* source(int index) const { return sources_[index & 1].get(); }
  AudioSource* activeSource() const { return source(active_); }

  void Awake() override;

 private:
  Ref<AudioSource> sources_[2];
  int active_ = 0;
};

}  // namespace engine
