#pragma once

#include "engine/scene/component.h"

namespace Pelko::Runtime::Cashier {

// One piece of the cashier's money, also the template of its denomination.
class Money : public engine::Component {
 public:
  static constexpr int kFirstBanknote = 100;  // cents

  void Reflect(engine::FieldVisitor& v) override;
  bool IsBanknote() const { return value >= kFirstBanknote; }

  int value = 0;  // cents
};

}  // namespace Pelko::Runtime::Cashier
