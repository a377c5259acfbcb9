/*
 * Exposes a piece's value in cents to the engine's field system.
 */
#include "minigames/cashier/money.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime::Cashier {

void Money::Reflect(engine::FieldVisitor& v) { v.Field("value", value); }

}  // namespace Pelko::Runtime::Cashier
