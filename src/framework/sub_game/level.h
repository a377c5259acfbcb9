#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// Marks the root of a level template, so the level in the scene can always be found and removed.
class Level : public engine::Component {
 public:
  void Awake() override { current_ = this; }

  static Level* current() { return current_.get(); }

 private:
  static inline engine::Ref<Level> current_;
};

}  // namespace Pelko::Runtime
