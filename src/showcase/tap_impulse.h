#pragma once

#include "engine/scene/component.h"

namespace showcase {

// A tap on the object's collider pushes its Rigidbody at the point hit, along the pointer's ray:
// the pyramid's cans fall when the player flicks one.
class TapImpulse : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnPointerDown(const engine::PointerEventData& e) override;

  float impulse = 1;  // newton-seconds
};

}  // namespace showcase
