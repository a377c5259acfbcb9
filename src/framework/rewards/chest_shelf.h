#pragma once

#include "engine/core/object.h"
#include "framework/rewards/chest_shelf_behaviour.h"

namespace Pelko::Runtime {

// The chest shelf of the multiple-chest panel.
class ChestShelf : public ChestShelfBehaviour {
 public:
  void Awake() override { _current = this; }

  static ChestShelf* current() { return _current.get(); }

 private:
  static inline engine::Ref<ChestShelf> _current;
};

}  // namespace Pelko::Runtime
