#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "minigames/cashier/money.h"

namespace Pelko::Runtime {

class CashRegister;

// A tap target of the register: one denomination of change.
class CashRegisterMoneySlot : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnPointerClick(const engine::PointerEventData&) override;

  bool IsSameMoney(int value) const { return linkedMoney && linkedMoney->value == value; }

  engine::Ref<Cashier::Money> linkedMoney;
  engine::Ref<CashRegister> cashRegister;
};

}  // namespace Pelko::Runtime
