#pragma once

#include "engine/core/object.h"
#include "framework/rewards/chest_shelf_behaviour.h"

namespace Pelko::Runtime {

// The chest shelf of the instant offer.
class ChestShelfSmall : public ChestShelfBehaviour {
 public:
  void Awake() override { _current = this; }

  static ChestShelfSmall* current() { return _current.get(); }

 private:
  static inline engine::Ref<ChestShelfSmall> _current;
};

}  // namespace Pelko::Runtime
