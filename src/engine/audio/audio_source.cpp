/*
 * Drives one main voice and a list of one-shot voices on whatever back end the audio system holds
 * at the moment. Playback calls act on the voices directly, while Tick, run by the system each
 * frame for registered sources, moves the fade, forgets ended voices and pushes volume changes.
 * Without a runtime or an audio system the playback calls do nothing audible.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_groups.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void AudioSource::Reflect(FieldVisitor& v) {
  v.Field("clip", clipName);
  v.Field("volume", volume);
  v.Field("pitch", pitch);
  v.Field("loop", loop);
  v.Field("mute", mute);
  v.Field("playOnAwake", playOnAwake);
}

AudioBackend* AudioSource::Backend() const {
  auto* system = Runtime::Exists() ? Runtime::Current().FindService<AudioSystem>() : nullptr;
  return system ? &system->backend() : nullptr;
}

// Muting lowers the gain to 0 but leaves the voices running. With volume 0.5 and a listener gain
// of 0.5 the result is 0.25.
float AudioSource::outputVolume() const {
  auto* system = Runtime::Exists() ? Runtime::Current().FindService<AudioSystem>() : nullptr;
  const float listener = system ? system->ListenerGain() : 1.0f;
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * listener;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warn("audio: cannot play the disabled audio source on " + name());
    return;
  }
  AudioBackend* backend = Backend();
  if (backend && voice_) backend->Stop(voice_);
  voice_ = 0;
  paused_ = false;
  if (!clip || !backend) return;
  voice_ = backend->Play(clip, {outputVolume(), pitch, loop});
  // The new voice already has this volume; the push brings one-shots still playing to the same
  // level and records it.
  PushVolume();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warn("audio: cannot play the disabled audio source on " + name());
    return;
  }
  AudioBackend* backend = Backend();
  if (!oneShot || !backend) return;
  const float scale = std::max(volumeScale, 0.0f);
  if (auto v = backend->Play(oneShot, {outputVolume() * scale, pitch, false})) {
    // A one-shot started during a pause is held as well, so UnPause releases it with the others.
    if (paused_) backend->SetPaused(v, true);
    oneShots_.push_back({v, scale});
  }
}

void AudioSource::Stop() {
  StopVoices();
  paused_ = false;
}

void AudioSource::StopVoices() {
  if (AudioBackend* backend = Backend()) {
    if (voice_) backend->Stop(voice_);
    for (auto& s : oneShots_) backend->Stop(s.voice);
  }
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  AudioBackend* backend = Backend();
  if (paused_ || !backend) return;
  paused_ = true;
  if (voice_) backend->SetPaused(voice_, true);
  for (auto& s : oneShots_) backend->SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
  AudioBackend* backend = Backend();
  if (!paused_ || !backend) return;
  paused_ = false;
  if (voice_) backend->SetPaused(voice_, false);
  for (auto& s : oneShots_) backend->SetPaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
  AudioBackend* backend = Backend();
  if (paused_ || !backend) return false;
  if (voice_ && backend->IsActive(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return backend->IsActive(s.voice); });
}

float AudioSource::time() const {
  AudioBackend* backend = Backend();
  return backend && voice_ ? backend->Position(voice_) : 0.0f;
}

void AudioSource::FadeVolume(float target, float seconds, std::function<void()> onDone) {
  fade_ = {true, volume, std::clamp(target, 0.0f, 1.0f), 0, std::max(seconds, 0.0f), std::move(onDone)};
}

// A fade from 1 to 0 over 0.5 seconds, ticked with 0.1, reaches progress 0.2 and volume 0.8. A
// duration of 0 arrives on the first tick without a division.
void AudioSource::Tick(float seconds) {
  if (fade_.active) {
    fade_.progress = fade_.seconds > 0 ? fade_.progress + seconds / fade_.seconds : 1.0f;
    const float t = std::min(fade_.progress, 1.0f);
    volume = fade_.from + (fade_.to - fade_.from) * t;
    if (t >= 1) {
      // The fade is cleared before the callback runs, so a new fade started inside the callback is
      // not wiped.
      auto done = std::move(fade_.onDone);
      fade_ = {};
      if (done) done();
    }
  }
  if (AudioBackend* backend = Backend()) {
    // Paused voices count as active and are kept. Clearing an ended one makes time() return 0.
    if (voice_ && !backend->IsActive(voice_)) voice_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend->IsActive(s.voice); });
  }
  PushVolume();
}

// Sends volumes only when the output has changed. pushedVolume_ starts at -1, which outputVolume()
// does not return for ordinary values, so the first push goes through.
void AudioSource::PushVolume() {
  AudioBackend* backend = Backend();
  const float out = outputVolume();
  if (!backend || out == pushedVolume_) return;
  pushedVolume_ = out;
  if (voice_) backend->SetVolume(voice_, out);
  for (auto& s : oneShots_) backend->SetVolume(s.voice, out * s.scale);
}

// A clip assigned in code takes precedence over clipName.
void AudioSource::Awake() {
  if (!clip && !clipName.empty()) clip = LoadClip(clipName);
}

void AudioSource::OnEnable() {
  AudioSystem::Get().Register(*this);
  if (playOnAwake && clip) Play();
}

// Voices are stopped while the back end can still be reached. A running fade is dropped without
// calling its onDone.
void AudioSource::OnDisable() {
  Stop();
  fade_ = {};
  if (Runtime::Exists())
    if (auto* system = Runtime::Current().FindService<AudioSystem>()) system->Unregister(*this);
}

}  // namespace engine
