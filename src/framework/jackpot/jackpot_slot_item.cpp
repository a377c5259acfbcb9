/*
 * Hands the symbol marker's two values to a field visitor by name.
 */
#include "framework/jackpot/jackpot_slot_item.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::UI {

void JackpotSlotItem::Reflect(engine::FieldVisitor& v) {
  v.Field("goldAmount", goldAmount);
  v.Field("id", id);
}

}  // namespace Pelko::UI
