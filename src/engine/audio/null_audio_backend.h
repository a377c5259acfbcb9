#pragma once

#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing but keeps every voice's position in step with the frames it is advanced by, so
// headless runs see one-shots end and loops wrap exactly as they would with a device.
class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  Voice Play(const AudioClipPtr& clip, const VoiceParams& params) override;
  void Stop(Voice voice) override { voices_.erase(voice); }
  void SetPaused(Voice voice, bool paused) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsActive(Voice voice) const override { return voices_.count(voice) > 0; }
  float Position(Voice voice) const override;
  void Advance(double seconds) override;

  // The volumes of the active voices, as they would be heard; for tests.
  std::vector<float> volumes() const;

 private:
  struct State {
    double length;
    double position = 0;
    float volume;
    float pitch;
    bool loop;
    bool paused = false;
  };
  std::unordered_map<Voice, State> voices_;
  Voice next_ = 1;
};

}  // namespace engine
