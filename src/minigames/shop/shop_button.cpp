/*
 * Turns a press on a pad key into feedback and a call to the shop level. The press is first
 * checked against the running game, then haptics, sound and the key's movement start, and the
 * level is told at once without waiting for the movement. isPressed blocks further presses until
 * the tween's OnKill callback clears it.
 */
#include "minigames/shop/shop_button.h"

#include "core/audio_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "minigames/shop/shop_game.h"
#include "minigames/shop/shop_level.h"

namespace Pelko::Runtime::shop {

void ShopButton::Reflect(engine::FieldVisitor& v) {
  v.Field("_level", _level);
  v.Field("buttonIndex", buttonIndex);
  v.Field("enterButton", enterButton);
  v.Field("mesh", mesh);
  engine::ReflectCurve(v, "buttonCurve", buttonCurve);
}

// The pad is part of the level it keys into.
void ShopButton::Awake() {
  // A level assigned beforehand is kept; the parent search only fills a missing one.
  if (!_level) _level = GetComponentInParent<ShopLevel>();
}

void ShopButton::OnPointerDown(const engine::PointerEventData&) {
  SubGame* game = SubGame::current();
  if (isPressed || !game || game->state == SubGame::State::pause) return;
  game->Haptic(HapticPreset::MediumImpact);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("ShopButton");
  isPressed = true;
  // The tween may outlast the key, so its callback tests a reference before touching it.
  const engine::Ref<ShopButton> self(this);
  // The offset is relative and the second loop runs backwards: 0.1 down in 0.1 s, then 0.1 up in
  // another 0.1 s, which brings the key back to its starting height.
  engine::Tween press = engine::Tweens::LocalMoveY(transform(), -kTravel, kTravelSeconds)
                           .SetRelative()
                           .SetLoops(2, engine::LoopType::Yoyo)
                           .OnKill([self] {
                             if (!self) return;
                             self->isPressed = false;
                             // The current game is looked up again, since the one that took the
                             // press may be gone by now.
                             if (SubGame* current = SubGame::current()) current->Haptic(HapticPreset::MediumImpact);
                           });
  if (!buttonCurve.empty()) press.SetEase(buttonCurve);
  // Without a level the key still moves and sounds, but nothing is entered.
  if (!_level) return;
  // Enter returns early, so its buttonIndex and colour play no part.
  if (enterButton) {
    _level->EnterButtonFunction();
    return;
  }
  // White stands in when the key has no mesh or the mesh has no material.
  engine::Color color = engine::Color::White();
  if (mesh)
    if (engine::MaterialPtr material = mesh->material()) color = material->color();
  _level->ButtonBehaviours(buttonIndex, color);
}

}  // namespace Pelko::Runtime::shop
