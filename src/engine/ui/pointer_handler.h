#pragma once

namespace engine {

// Marks a component that takes pointer hooks for its whole UI branch: a press on a raycast target
// inside the branch (an icon or label of a button, say) reaches the nearest such component up the
// hierarchy. Selectables are pointer handlers; components like a joystick area may derive from
// it too. Without one on the way up, the hit object itself gets the hooks.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
};

}  // namespace engine
