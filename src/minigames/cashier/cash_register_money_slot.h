#pragma once

#include <string>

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

  // The Money of the linked template; null (and logged) when it does not load.
  const Cashier::Money* LinkedMoney() const;
  bool IsSameMoney(int value) const;

  std::string linkedMoney;  // the template of its denomination
  engine::Ref<CashRegister> cashRegister;
};

}  // namespace Pelko::Runtime
