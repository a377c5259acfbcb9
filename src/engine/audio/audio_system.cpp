/*
 * Owns the current back end and the list of enabled sources, and ticks both from an end-of-frame
 * hook. The back end advances first, so sources see voices that ended in the same frame.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/platform/log.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
  hook_ = Runtime::Current().AddHook(FramePhase::EndOfFrame,
                                     [this] { Tick(Runtime::Current().time().unscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
  if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
}

bool AudioSystem::OpenDevice() {
  if (std::string_view(backend_->name()) == "sdl_mixer") return true;
  auto device = OpenSdlAudioBackend();
  if (!device) return false;
  // Voice handles belong to the back end that issued them, so sources must stop before it is
  // replaced.
  StopAll();
  backend_ = std::move(device);
  return true;
}

// Pushes at once, so the change does not wait for the next tick.
void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* s : sources_)
    if (s) s->PushVolume();
}

void AudioSystem::SetListenerMuted(bool muted) {
  listenerMuted_ = muted;
  for (AudioSource* s : sources_)
    if (s) s->PushVolume();
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  auto it = std::find(sources_.begin(), sources_.end(), &source);
  if (it == sources_.end()) return;
  // Erasing during a tick would shift the later entries: with A, B and C, removing B would put C
  // at index 1 and leave index 2 past the end.
  if (ticking_)
    *it = nullptr;
  else
    sources_.erase(it);
}

void AudioSystem::Tick(float seconds) {
  backend_->Advance(seconds);
  ticking_ = true;
  // Fade callbacks may enable or disable sources: new ones wait for the next frame.
  const size_t n = sources_.size();
  for (size_t i = 0; i < n; ++i)
    if (AudioSource* s = sources_[i]) s->Tick(seconds);
  ticking_ = false;
  std::erase(sources_, nullptr);
}

void AudioSystem::StopAll() {
  for (AudioSource* s : sources_)
    if (s) s->Stop();
}

}  // namespace engine
