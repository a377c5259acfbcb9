/*
 * Adds the win and lose buttons to the fields the base panel reflects.
 */
#include "framework/sub_game/stub_panel.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::UI {

void StubPanel::Reflect(engine::FieldVisitor& v) {
  SubGamePanel::Reflect(v);
  v.Field("winButton", winButton);
  v.Field("loseButton", loseButton);
}

}  // namespace Pelko::UI
