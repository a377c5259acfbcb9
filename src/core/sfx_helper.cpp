/*
 * Plays one-shot sounds through the audio source on its own object. Awake must run first, as it
 * finds that source and applies the mute setting; PlaySfx then looks the clip up by name at each
 * call.
 */
#include "core/sfx_helper.h"

#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/audio/clip_groups.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

void SfxHelper::Reflect(engine::FieldVisitor& v) {
  v.Field("pickSfx", pickSfx);
  v.Field("dropSfx", dropSfx);
  v.Field("matchSfx", matchSfx);
  v.Field("winSfx", winSfx);
  v.Field("newUnlockSfx", newUnlockSfx);
  v.Field("moneyCollectFloor", moneyCollectFloor);
}

void SfxHelper::Awake() {
  _instance = this;
  _audioSource = GetComponent<engine::AudioSource>();
  const DataManager* data = DataManager::Instance();
  isSfxMuted = data && data->IsSfxMuted();
  // Muting works through the volume alone: PlaySfx does not check isSfxMuted, so changing the flag
  // later has no effect here.
  if (isSfxMuted && _audioSource) _audioSource->volume = 0;
}

void SfxHelper::PlaySfx(const std::string& clip) {
  if (!_audioSource) {
    engine::Log::Warn("SfxHelper on " + name() + " has no audio source for " + clip);
    return;
  }
  _audioSource->PlayOneShot(engine::LoadClip(clip));
}

}  // namespace Pelko::Runtime
