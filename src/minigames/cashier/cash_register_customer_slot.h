#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

class CashRegister;

// The customer's side of the counter: a tap takes the payment in.
class CashRegisterCustomerSlot : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnPointerClick(const engine::PointerEventData&) override;

  engine::Ref<CashRegister> cashRegister;
};

}  // namespace Pelko::Runtime
