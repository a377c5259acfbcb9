/*
 * Spawns coins on a timer and gives each one its own tween sequence: a burst to a random spot,
 * then a flight to the screen corner or a shrink in place. Either way a coin lives moveDuration +
 * collectDuration seconds and ends with a light haptic and its own destruction. EndGamePanel's
 * wait for the last coin adds up the same fields, so a change in this timing must be made there
 * too.
 */
#include "framework/ui/generate_2d_collectable_item.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/random.h"
#include "engine/platform/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweens.h"
#include "framework/ui/haptic.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"

namespace Pelko::UI {

using Pelko::Runtime::HapticPreset;

namespace flying_coin_parts {

constexpr float kCollectedScale = 0.8f;
constexpr float kTurnDegrees = 360;

void FlashMoneyCounter() {
  MenuManager* menus = MenuManager::Instance();
  if (MoneyHolderPanel* money = menus ? menus->GetPanel<MoneyHolderPanel>() : nullptr) money->BgFlash();
}

}  // namespace flying_coin_parts

void Generate2dCollectableItem::Reflect(engine::FieldVisitor& v) {
  v.Field("item", item);
  v.Field("interval", interval);
  v.Field("maxDistance", maxDistance);
  v.Field("moveDuration", moveDuration);
  v.Field("moveToUi", moveToUi);
  v.Field("canvas", canvas);
  v.Field("newMoneyHolder", newMoneyHolder);
  v.Field("screenEndPosition", screenEndPosition);
  v.Field("delay", delay);
  v.Field("collectDuration", collectDuration);
  v.Field("xEndPosition", xEndPosition);
  v.Field("yEndPosition", yEndPosition);
}

void Generate2dCollectableItem::OnEnable() {
  // Turns the screen fractions into pixels at each enable, replacing a value loaded into the
  // field. On a 1000 by 2000 screen, 0.9 and 0.95 give 900 and 1900.
  screenEndPosition = engine::Vector2(xEndPosition * static_cast<float>(engine::Screen::width()),
                                      yEndPosition * static_cast<float>(engine::Screen::height()));
}

void Generate2dCollectableItem::GenerateItems(int amount) {
  // An amount of zero or less schedules nothing. The calls are bound to this component, so killing
  // its tweens also drops coins not yet made.
  for (int i = 0; i < amount; ++i)
    engine::Tweens::DelayedCall(*this, delay + interval * static_cast<float>(i), [this] { GenerateOne(); });
}

void Generate2dCollectableItem::GenerateOne() {
  if (!item) return;
  const float dx = engine::Random::Range(-maxDistance, maxDistance);
  const float dy = engine::Random::Range(-maxDistance, maxDistance);
  const float r1 = engine::Random::Range(0.0f, flying_coin_parts::kTurnDegrees);
  const float r2 = engine::Random::Range(-flying_coin_parts::kTurnDegrees, flying_coin_parts::kTurnDegrees);
  engine::GameObject* coin = engine::Instantiate(*item, newMoneyHolder ? newMoneyHolder.get() : &transform());
  coin->SetActive(true);
  engine::Transform& t = coin->transform();
  // Read when this coin starts, not when the payout was requested, so the spawner must stay in
  // place until the last coin is out.
  t.SetPosition(transform().position());
  t.SetLocalEulerAngles(engine::Vector3(0, 0, r1));
  // Taken before the scale is set to zero below, since the coin grows back to it.
  const engine::Vector3 rest = t.localScale();
  const float half = moveDuration / 2;
  engine::Sequence flight = engine::Tweens::Sequence();
  flight.SetTarget(&t);
  // The burst is measured in the canvas' units, so it looks the same on every screen size.
  flight.Append(engine::Tweens::LocalMove(t, t.localPosition() + engine::Vector3(dx, dy, 0), moveDuration)
                    .SetEase(engine::Ease::OutQuad));
  engine::Ref<engine::GameObject> flying(coin);
  if (moveToUi) {
    t.SetLocalScale(engine::Vector3(0));
    // Growing and turning fill the first half of the burst. With both durations at 1, they end at
    // 0.5, the burst at 1 and the flight to the corner at 2.
    flight.Insert(0, engine::Tweens::Scale(t, rest, half));
    flight.Insert(0, engine::Tweens::LocalRotate(t, engine::Vector3(0, 0, r2), half));
    const engine::Vector3 end(screenEndPosition.x, screenEndPosition.y, t.position().z);
    flight.Append(engine::Tweens::Move(t, end, collectDuration).SetEase(engine::Ease::InQuad));
    flight.Join(engine::Tweens::Scale(t, rest * flying_coin_parts::kCollectedScale, collectDuration));
    flight.OnComplete([flying] {
      Haptic(HapticPreset::LightImpact);
      flying_coin_parts::FlashMoneyCounter();
      if (flying) engine::Destroy(flying.get());
    });
  } else {
    // The shrink starts halfway through the burst and outlasts it: with both durations at 1, it
    // runs from 0.5 for 1.5 seconds and ends at 2.
    flight.Insert(half, engine::Tweens::Scale(t, 0.0f, half + collectDuration).SetEase(engine::Ease::InQuad));
    flight.OnComplete([flying] {
      Haptic(HapticPreset::LightImpact);
      if (flying) engine::Destroy(flying.get());
    });
  }
}

}  // namespace Pelko::UI
