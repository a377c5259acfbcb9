#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/runtime.h"

namespace engine {

class AudioSource;

// The runtime's sound output (a service: AudioSystem::Get()). Starts on the null back end; the
// windowed app calls OpenDevice() once at start. Once per frame, at the end of the frame, it
// advances the back end by the frame's real time and then runs the sources' fades.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Get() { return Runtime::Current().Service<AudioSystem>(); }

  // Switches to SDL_mixer; false (logged) when no device can be opened, which leaves the null
  // back end in place. Sounds playing at the switch are stopped.
  bool OpenDevice();
  AudioBackend& backend() { return *backend_; }
  const char* backendName() const { return backend_->name(); }

  // The listener: scales (or silences) every source.
  float listenerVolume() const { return listenerVolume_; }
  bool listenerMuted() const { return listenerMuted_; }
  void SetListenerVolume(float volume);
  void SetListenerMuted(bool muted);
  float ListenerGain() const { return listenerMuted_ ? 0.0f : listenerVolume_; }

  // Sources register while enabled.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  void Tick(float seconds);
  void StopAll();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;  // nulls left by unregistering mid-tick are compacted
  Runtime::HookId hook_;
  float listenerVolume_ = 1;
  bool listenerMuted_ = false;
  bool ticking_ = false;
};

}  // namespace engine
