/*
 * Names each field of the player record for a reflection visitor, so one list serves whichever
 * visitor walks it.
 */
#include "core/player_data.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

// A new member needs its own line here: the defaulted operator== compares it regardless, but a
// visitor sees only what is listed.
void PlayerData::Reflect(engine::FieldVisitor& v) {
  v.Field("firstOpen", firstOpen);
  v.Field("isTutorialCompleted", isTutorialCompleted);
  v.Field("openCount", openCount);
  v.Field("attemptCount", attemptCount);
  v.Field("ringPassCount", ringPassCount);
  v.Field("smashedRingCount", smashedRingCount);
  v.Field("highScore", highScore);
  v.Field("gameOverCount", gameOverCount);
  // The key spelling is part of the saved data; changing it would leave values stored under the
  // old key unread.
  v.Field("segmantation", segmantation);
  v.Field("gold", gold);
  v.Field("vibrateOn", vibrateOn);
  v.Field("dayModeOn", dayModeOn);
  v.Field("version", version);
  v.Field("level", level);
  v.Field("rated", rated);
  v.Field("unlockedItems", unlockedItems);
  v.Field("buildingIndex", buildingIndex);
  v.Field("buildinColorIndex", buildinColorIndex);
  v.Field("key", key);
  v.Field("loopCount", loopCount);
  v.Field("matchLevel", matchLevel);
  v.Field("hasConsent", hasConsent);
  v.Field("sfxMuted", sfxMuted);
  v.Field("musicMuted", musicMuted);
  v.Field("lastJackpotTime", lastJackpotTime);
}

}  // namespace Pelko::Runtime
