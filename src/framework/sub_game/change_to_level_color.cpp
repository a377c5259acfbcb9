/*
 * On each enable, takes one colour from the current sub-game's runtime level and writes it to the
 * materials of the listed renderers. A colour set that changes later is picked up only at the next
 * enable.
 */
#include "framework/sub_game/change_to_level_color.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "framework/sub_game/sub_game.h"

namespace Pelko::Runtime {

void ChangeToLevelColor::Reflect(engine::FieldVisitor& v) {
  v.Field("changeEmission", changeEmission);
  v.Field("colorElement", colorElement);
  v.Field("meshRenderers", meshRenderers);
  v.Field("chosenColor", chosenColor);
}

void ChangeToLevelColor::OnEnable() {
  // Without a current sub-game, chosenColor keeps the value it already has and is still painted
  // below.
  if (const SubGame* sub = SubGame::current()) {
    const Pelko::Data::LevelColor& set = sub->runtimeLevel.colors;
    switch (colorElement) {
      case ColorElement::background: chosenColor = set.background; break;
      case ColorElement::player: chosenColor = set.player; break;
      case ColorElement::ground: chosenColor = set.ground; break;
      case ColorElement::obstacle: chosenColor = set.obstacle; break;
      case ColorElement::safe: chosenColor = set.safe; break;
    }
  }
  // The renderer found here stays in the list, so later enables skip the lookup.
  if (meshRenderers.empty())
    if (auto* own = GetComponent<engine::MeshRenderer>()) meshRenderers.push_back(own);
  for (const auto& renderer : meshRenderers) {
    if (!renderer) continue;
    auto material = renderer->material();
    material->SetColor(chosenColor);
    if (changeEmission) material->SetColor("_EmissionColor", chosenColor);
  }
}

}  // namespace Pelko::Runtime
