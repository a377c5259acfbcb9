/*
 * Collecting a key sets gotKey on the current sub-game, which a win later turns into a stored key.
 * The panel, sound, haptic and effect follow, and the key hides itself last.
 */
#include "framework/sub_game/key_object.h"

#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "framework/sub_game/sub_game.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"

namespace Pelko::Runtime {

void KeyObject::Reflect(engine::FieldVisitor& v) { v.Field("collectFX", collectFX); }

void KeyObject::Start() {
  if (collectFX) collectFX->SetActive(false);
}

void KeyObject::Collected() {
  SubGame* sub = SubGame::current();
  if (sub) sub->gotKey = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(kSound);
  engine::Log::Info("KeyDestroyed");
  if (Pelko::UI::MenuManager* menus = Pelko::UI::MenuManager::Instance())
    if (auto* hud = menus->GetPanel<Pelko::UI::InGamePanel>()) {
      const DataManager* data = DataManager::Instance();
      // The stored count leaves this key out, because it is added in SubGame::Win.
      hud->DisplayCurrentKeys(data ? data->GetKeyCount() : 0);
    }
  if (sub) sub->Haptic(HapticPreset::HeavyImpact);
  if (collectFX) {
    // Off and then on, so the effect is enabled afresh even if it was already active.
    collectFX->SetActive(false);
    collectFX->SetActive(true);
    // The effect outlives the key it came from.
    collectFX->transform().SetParent(nullptr, true);
  }
  gameObject().SetActive(false);
}

}  // namespace Pelko::Runtime
