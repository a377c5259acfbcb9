/*
 * Plays sounds by group name from three libraries: one shared source for effects, one child object
 * per running loop, and a two-source player for music. Init must run first, since until then the
 * sources are null and effects and music requests return without a sound. A loop is recorded both
 * in loopSources, for lookup by name, and in loopOrder_, for stopping in order; PlayLoop and
 * DiscardLoop keep the two in step. The mute flags are checked when a sound is requested.
 */
#include "core/audio_manager.h"

#include <algorithm>

#include "core/data_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Pelko::Runtime {

void AudioManager::Init() {
  engine::GameObject* sfx = gameObject().scene().Create("Sfx source", &transform());
  sfxSource = sfx->AddComponent<engine::AudioSource>();
  sfxSource->playOnAwake = false;
  sfxLibrary.Init(SoundLibrary::LoadFolder(kSfxFolder));
  // The player makes "Music source 1" and "Music source 2" and cross-fades between them.
  musicSources = gameObject().AddComponent<engine::MusicPlayer>();
  musicLibrary.Init(SoundLibrary::LoadFolder(kMusicFolder));
  loopLibrary.Init(SoundLibrary::LoadFolder(kLoopFolder));
  // Without a DataManager both switches keep their default, unmuted.
  if (const DataManager* data = DataManager::Instance()) {
    SfxMuted = data->IsSfxMuted();
    MusicMuted = data->IsMusicMuted();
  }
  // Set last, so whoever sees ready finds the sources and libraries in place.
  SetStatus(Status::ready);
}

void AudioManager::PlaySFX(const std::string& soundName) {
  if (SfxMuted || !sfxSource) return;
  const Sound* sound = sfxLibrary.GetSoundFromName(soundName);
  if (!sound) {
    engine::Log::Warn("Sound group with name [" + soundName + "] doesn't exist on the sfx library!");
    return;
  }
  sfxSource->PlayOneShot(sound->audioClip, sound->volume);
}

void AudioManager::PlayLoop(const std::string& name) {
  if (SfxMuted) return;
  // One loop per name: a second source would overwrite the map entry and leave the first playing
  // with nothing to stop it by.
  if (IsLoopPlaying(name)) {
    engine::Log::Warn("Audio Manager is already playing Loop sound with name [" + name + "].");
    return;
  }
  const Sound* sound = loopLibrary.GetSoundFromName(name);
  if (!sound) return;
  engine::GameObject* object = gameObject().scene().Create("Loop Source", &transform());
  auto* source = object->AddComponent<engine::AudioSource>();
  source->loop = true;
  source->playOnAwake = false;
  source->clip = sound->audioClip;
  source->volume = sound->volume;
  source->Play();
  loopSources[name] = source;
  loopOrder_.push_back(name);
}

void AudioManager::StopLoop(const std::string& name) {
  if (!IsLoopPlaying(name)) {
    engine::Log::Warn("Audio Manager isn't playing Loop sound with name [" + name + "].");
    return;
  }
  DiscardLoop(name);
}

void AudioManager::DiscardLoop(const std::string& name) {
  // operator[] adds an empty entry for an unknown name, which the erase below removes again.
  if (engine::AudioSource* source = loopSources[name].get()) {
    source->Stop();
    engine::Destroy(&source->gameObject());
  }
  loopSources.erase(name);
  // Has to come last: CloseAllLoopingSound and MuteSfx pass a reference to an element of
  // loopOrder_, so name is gone once this line has run.
  std::erase(loopOrder_, name);
}

void AudioManager::CloseAllLoopingSound() {
  // Music counts as a looping sound here, so it stops too; the loops then go newest first.
  StopMusic();
  while (!loopOrder_.empty()) DiscardLoop(loopOrder_.back());
}

void AudioManager::PlayMusic(const std::string& name, float fadeDuration) {
  if (MusicMuted || !musicSources) return;
  const Sound* sound = musicLibrary.GetSoundFromName(name);
  if (!sound) return;
  musicSources->Play(sound->audioClip, fadeDuration);
  // A fade of no length is a cut in this frame, not at the next audio tick.
  if (fadeDuration <= 0)
    for (int i = 0; i < 2; ++i)
      if (engine::AudioSource* source = musicSources->source(i)) {
        // The fade is cancelled before the volume is set, so that it can't go on changing it. With
        // activeIndex 1, source 0 drops to 0 and source 1 goes to full volume.
        source->CancelFade();
        source->volume = i == musicSources->activeIndex() ? 1.0f : 0.0f;
      }
}

void AudioManager::StopMusic() {
  if (musicSources) musicSources->Stop();
}

void AudioManager::MuteSfx(bool state) {
  // Muting ends the running loops for good: unmuting only lets new sounds through, and a loop has
  // to be started again with PlayLoop.
  SfxMuted = state;
  if (state)
    while (!loopOrder_.empty()) DiscardLoop(loopOrder_.back());
}

void AudioManager::MuteMusic(bool state) {
  if (state) {
    MusicMuted = true;
    StopMusic();
  } else {
    // The stopped music does not resume; the next PlayMusic call is what brings it back.
    MusicMuted = false;
  }
}

}  // namespace Pelko::Runtime
