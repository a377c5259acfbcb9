/*
 * Runs music on two child sources and cross-fades by flipping active_ between them. Awake has to
 * create the sources first; until then Play returns without effect, as it does for a null clip,
 * leaving the current music alone.
 */
#include "engine/audio/music_player.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void MusicPlayer::Awake() {
  for (int i = 0; i < 2; ++i) {
    GameObject* child = gameObject().scene().Create("Music source " + std::to_string(i + 1), &transform());
    auto* s = child->AddComponent<AudioSource>();
    s->loop = true;
    s->playOnAwake = false;
    sources_[i] = s;
  }
}

void MusicPlayer::Play(const AudioClipPtr& clip, float fadeSeconds, float volume) {
  AudioSource* next = source(active_ ^ 1);
  AudioSource* previous = source(active_);
  if (!next || !previous || !clip) return;
  active_ ^= 1;
  next->clip = clip;
  next->volume = 0;
  next->Play();
  next->FadeVolume(volume, fadeSeconds);
  previous->FadeVolume(0, fadeSeconds);
}

// Halts both, since the source that faded out may still be running silently.
void MusicPlayer::Stop() {
  for (int i = 0; i < 2; ++i)
    if (AudioSource* s = source(i)) {
      s->CancelFade();
      s->Stop();
    }
}

}  // namespace engine
