/*
 * Exposes the chest's picture and name label to a field visitor under their own names.
 */
#include "framework/rewards/chest_button.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

void ChestButton::Reflect(engine::FieldVisitor& v) {
  v.Field("itemImage", itemImage);
  v.Field("displayName", displayName);
}

}  // namespace Pelko::Runtime
