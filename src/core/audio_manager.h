#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "core/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_player.h"

namespace Pelko::Runtime {

// Sound effects, loops and cross-faded music by group name, honouring the player's mute switches.
class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr const char* kSfxFolder = "SFX Groups";
  static constexpr const char* kMusicFolder = "Music Groups";
  static constexpr const char* kLoopFolder = "Loop Groups";


  // Builds the sources, loads the three libraries and reads the mute switches from the record.
  void Init();

  void PlaySFX(const std::string& soundName);
  void PlayLoop(const std::string& name);
  void StopLoop(const std::string& name);
  bool IsLoopPlaying(const std::string& name) const { return loopSources.count(name) > 0; }
  void CloseAllLoopingSound();
  // Cross-fades from the playing music to a variant of the group; a fade of 0 s or less cuts.
  void PlayMusic(const std::string& name, float fadeDuration);
  void StopMusic();
  void MuteSfx(bool state);
  void MuteMusic(bool state);

  SoundLibrary sfxLibrary;
  engine::Ref<engine::AudioSource> sfxSource;
  SoundLibrary musicLibrary;
  engine::Ref<engine::MusicPlayer> musicSources;
  SoundLibrary loopLibrary;
  std::map<std::string, engine::Ref<engine::AudioSource>> loopSources;
  bool SfxMuted = false;
  bool MusicMuted = false;

 private:
  void DiscardLoop(const std::string& name);

  std::vector<std::string> loopOrder_;  // the names in loopSources, first started first
};

}  // namespace Pelko::Runtime
