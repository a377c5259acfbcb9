#include "minigames/cashier/cash_register_money_slot.h"

#include "engine/assets/field_visitor.h"
#include "minigames/cashier/cash_register.h"

namespace Pelko::Runtime {

void CashRegisterMoneySlot::Reflect(engine::FieldVisitor& v) {
  v.Field("linkedMoney", linkedMoney);
  v.Field("cashRegister", cashRegister);
}

void CashRegisterMoneySlot::OnPointerClick(const engine::PointerEventData&) {
  if (cashRegister) cashRegister->SpawnMoney(linkedMoney.get(), this);
}

}  // namespace Pelko::Runtime
