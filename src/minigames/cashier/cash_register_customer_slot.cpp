/*
 * Forwards a tap on the customer's side to CollectMoney, which itself decides whether the payment
 * can be taken now.
 */
#include "minigames/cashier/cash_register_customer_slot.h"

#include "engine/assets/field_visitor.h"
#include "minigames/cashier/cash_register.h"

namespace Pelko::Runtime {

void CashRegisterCustomerSlot::Reflect(engine::FieldVisitor& v) { v.Field("cashRegister", cashRegister); }

void CashRegisterCustomerSlot::OnPointerClick(const engine::PointerEventData&) {
  if (cashRegister) cashRegister->CollectMoney();
}

}  // namespace Pelko::Runtime
