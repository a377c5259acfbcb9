#pragma once

#include "engine/scene/component.h"

namespace Pelko::Runtime {

// The trigger at the market's centre: the shelf that reaches it becomes the current one.
class MarketDetectCollider : public engine::Component {
 public:
  static constexpr const char* kShelfTag = "Shelf";

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Pelko::Runtime
