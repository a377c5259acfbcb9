/*
 * Simulates playback by moving stored positions forward; a voice stays in the map only while it
 * counts as active, so calls on an ended voice do nothing.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace engine {

AudioBackend::Voice NullAudioBackend::Play(const AudioClipPtr& clip, const VoiceParams& params) {
  if (!clip) return 0;
  const Voice v = next_++;
  voices_[v] = State{clip->length(), 0, params.volume, params.pitch, params.loop};
  return v;
}

void NullAudioBackend::SetPaused(Voice voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float NullAudioBackend::Position(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : static_cast<float>(it->second.position);
}

std::vector<float> NullAudioBackend::volumes() const {
  std::vector<float> out;
  for (auto& [voice, state] : voices_) out.push_back(state.volume);
  return out;
}

// At pitch 2, advancing 0.5 s moves a voice by 1 s. A 3 s loop that reaches 3.5 wraps to 0.5,
// keeping the overshoot, while a one-shot is erased. A zero-length loop is erased too, as fmod by
// zero gives NaN.
void NullAudioBackend::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    State& s = it->second;
    if (!s.paused) s.position += seconds * s.pitch;
    if (s.position < s.length) {
      ++it;
    } else if (s.loop && s.length > 0) {
      s.position = std::fmod(s.position, s.length);
      ++it;
    } else {
      it = voices_.erase(it);
    }
  }
}

}  // namespace engine
