/*
 * Ties a tappable slot to one money template and hands its taps to the register, which also
 * searches slots by value through IsSameMoney.
 */
#include "minigames/cashier/cash_register_money_slot.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/scene/game_object.h"
#include "minigames/cashier/cash_register.h"

namespace Pelko::Runtime {

void CashRegisterMoneySlot::Reflect(engine::FieldVisitor& v) {
  v.Field("linkedMoney", linkedMoney);
  v.Field("cashRegister", cashRegister);
}

const Cashier::Money* CashRegisterMoneySlot::LinkedMoney() const {
  auto money = engine::LoadTemplate(linkedMoney);
  return money ? (*money)->GetComponent<Cashier::Money>() : nullptr;
}

bool CashRegisterMoneySlot::IsSameMoney(int value) const {
  const Cashier::Money* money = LinkedMoney();
  // A template that fails to load matches no value.
  return money && money->value == value;
}

void CashRegisterMoneySlot::OnPointerClick(const engine::PointerEventData&) {
  // LinkedMoney may be null here; SpawnMoney then does nothing.
  if (cashRegister) cashRegister->SpawnMoney(LinkedMoney(), this);
}

}  // namespace Pelko::Runtime
