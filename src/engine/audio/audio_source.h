#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

// Plays a clip, and any number of overlapping one-shots, through the audio system. Disabling the
// source stops it; enabling it plays its clip again when playOnAwake is set. Volume may be
// changed at any time (it is applied within the frame); pitch and loop apply from the next Play.
class AudioSource : public Component {
 public:
  void Reflect(FieldVisitor& v) override;

  AudioClipPtr clip;
  // "Folder/Name" of a generated clip ("Clips/StorePick"), loaded on Awake when clip is unset;
  // this is what templates set.
  std::string clipName;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  // Restarts the clip from its beginning.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays another clip once over whatever plays already, at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

  // The clip or a one-shot is audible (not paused, not ended).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip; 0 when it is not playing.
  float time() const;
  size_t playingOneShots() const { return oneShots_.size(); }

  // Moves volume to target over seconds of real time, one frame at a time; onDone runs on the
  // frame it arrives. A new fade replaces a running one (whose onDone is dropped).
  void FadeVolume(float target, float seconds, std::function<void()> onDone = {});
  bool isFading() const { return fade_.active; }
  void CancelFade() { fade_ = {}; }

  // The volume the back end is given: source volume × listener, 0 when either is muted.
  float outputVolume() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    AudioBackend::Voice voice;
    float scale;
  };
  struct Fade {
    bool active = false;
    float from = 0, to = 0, progress = 0, seconds = 0;
    std::function<void()> onDone;
  };

  AudioBackend* Backend() const;
  void Tick(float seconds);
  void PushVolume();
  void StopVoices();

  AudioBackend::Voice voice_ = 0;
  std::vector<OneShot> oneShots_;
  Fade fade_;
  bool paused_ = false;
  float pushedVolume_ = -1;
};

}  // namespace engine
