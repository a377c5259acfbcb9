#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

// What the audio system asks of a sound output: voices that play one clip each. A voice is
// active from Play until it ends, is stopped, or its clip runs out (when not looping).
class AudioBackend {
 public:
  using Voice = uint64_t;  // 0 is never a voice

  struct VoiceParams {
    float volume = 1;  // 0..1, already scaled by the listener
    float pitch = 1;   // playback rate; fixed for the voice's life
    bool loop = false;
  };

  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  // 0 when the voice cannot be started (logged).
  virtual Voice Play(const AudioClipPtr& clip, const VoiceParams& params) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  // Playing or paused.
  virtual bool IsActive(Voice voice) const = 0;
  // Seconds into the clip.
  virtual float Position(Voice voice) const = 0;
  // Called once per frame with the frame's real duration.
  virtual void Advance(double seconds) = 0;
};

}  // namespace engine
