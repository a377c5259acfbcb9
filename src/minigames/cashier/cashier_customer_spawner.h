#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace Pelko::Runtime {

// The customer of a checkout level, taken in turn from the templates by loop count, who nods at
// the win.
class CashierCustomerSpawner : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  void SpawnCustomer(int loopCount);
  void AnimateWin();

  std::vector<std::string> customers;  // template paths
  engine::Ref<engine::Transform> spawnPoint;
};

}  // namespace Pelko::Runtime
