/*
 * Runs one tile of the path: SetHex dresses it with a decoration and a level number, and
 * OpenAnimation later lights its road and swaps the closed look for the open one. The map sets
 * isOpen before that call. The tile at the current index also pops up and brings the Play button.
 */
#include "overworld/overworld_hex.h"

#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/render/material.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/tweens.h"
#include "overworld/overworld_panel.h"

namespace Pelko::Runtime {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void OverworldHex::Reflect(engine::FieldVisitor& v) {
  engine::ReflectCurve(v, "curve", curve);
  v.Field("closed", closed);
  v.Field("open", open);
  v.Field("levelText", levelText);
  v.Field("index", index);
  v.Field("isOpen", isOpen);
  v.Field("roadHolder", roadHolder);
  v.Field("numberHolder", numberHolder);
  v.Field("road", road);
  v.Field("hexOutlineMesh", hexOutlineMesh);
  v.Field("outlineColor", outlineColor);
}

// The decoration's first child is taken as its rim; without a mesh renderer there, SetRim does
// nothing. Each call adds another copy, so a tile is dressed once.
void OverworldHex::SetHex(const engine::GameObject& decoration, int tileIndex, int levelIndex) {
  index = tileIndex;
  engine::GameObject* copy = engine::Instantiate(decoration, &transform());
  open = copy;
  engine::Transform* rim = copy->transform().GetChild(0);
  hexOutlineMesh = rim ? rim->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  if (levelText) levelText->text = std::to_string(levelIndex);
  SetShown(open, index == 0);
  SetShown(closed, index != 0);
}

void OverworldHex::OpenAnimation(int cur) {
  if (!isOpen) {
    SetShown(closed, true);
    SetShown(open, false);
    for (const auto& stone : road)
      if (stone) stone->material()->SetColor(kStoneOff);
    return;
  }
  if (road.empty()) {
    // With no stones there is no fade to wait for, so the rim gets its colour at once.
    SetRim(index == cur ? engine::Color::White() : outlineColor);
    return;
  }
  engine::Ref<OverworldHex> self(this);
  for (size_t k = 0; k < road.size(); ++k) {
    if (!road[k]) continue;
    // Each stone waits for those before it, so the third starts after two fade lengths. The last
    // one's completion opens the tile, and the checked reference covers a tile destroyed
    // meanwhile.
    engine::Tween fade = engine::Tweens::ColorTo(*road[k]->material(), engine::Color::White(), kStoneFadeSeconds)
                             .SetDelay(static_cast<float>(k) * kStoneFadeSeconds);
    if (k + 1 == road.size())
      fade.OnComplete([self, cur] {
        if (self && self->index == cur) self->ShowOpen();
        else if (self) {
          SetShown(self->closed, false);
          SetShown(self->open, true);
          self->SetRim(self->outlineColor);
        }
      });
  }
}

void OverworldHex::ShowOpen() {
  SetShown(closed, false);
  SetShown(open, true);
  if (open) {
    // From makes the tween start at zero and grow to the scale the decoration already has.
    engine::Tween pop = engine::Tweens::Scale(open->transform(), 0.0f, kPopSeconds).From();
    // A tile authored without a curve still overshoots.
    if (curve.empty()) pop.SetEase(engine::Ease::OutBack);
    else pop.SetEase(curve);
  }
  SetRim(engine::Color::White());
  if (Pelko::UI::OverworldPanel* panel = Pelko::UI::OverworldPanel::Find()) panel->ShowPlayButton(true);
}

void OverworldHex::SetRim(const engine::Color& color) {
  if (hexOutlineMesh) hexOutlineMesh->material()->SetColor(color);
}

void OverworldHex::SetStepShown(bool shown) {
  gameObject().SetActive(shown);
  // BuildTile switched off the road of tile 0, and it must stay hidden when the steps return.
  if (roadHolder && index != 0) roadHolder->SetActive(shown);
}

}  // namespace Pelko::Runtime
