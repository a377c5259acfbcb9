#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// The meta store's own clips, played once on the audio source of its object. Whether the
// player muted sound effects is read once, when it is created.
class SfxHelper : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  static SfxHelper* Instance() { return _instance.get(); }

  void PlayPickSfx() { PlaySfx(pickSfx); }
  void PlayDropSfx() { PlaySfx(dropSfx); }
  void PlayMatchSfx() { PlaySfx(matchSfx); }
  void PlayWinSfx() { PlaySfx(winSfx); }
  void PlayNewUnlockSfx() { PlaySfx(newUnlockSfx); }
  void PlayMoneyCollectFloor() { PlaySfx(moneyCollectFloor); }
  // A clip by "Folder/Name" of the generated sounds ("Clips/StorePick").
  void PlaySfx(const std::string& clip);

  std::string pickSfx = "Clips/StorePick";
  std::string dropSfx = "Clips/StoreDrop";
  std::string matchSfx = "Clips/StoreMatch";
  std::string winSfx = "Clips/StoreWin";
  std::string newUnlockSfx = "Clips/StoreNewUnlock";
  std::string moneyCollectFloor = "Clips/StoreMoneyFloor";
  bool isSfxMuted = false;

 private:
  static inline engine::Ref<SfxHelper> _instance;
  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Pelko::Runtime
