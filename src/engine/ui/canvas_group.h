#pragma once

#include "engine/scene/component.h"

namespace engine {

class GameObject;

// Fades, locks and lets the pointer through a whole branch of the UI. Alpha multiplies down the
// hierarchy; interactable and blocksRaycasts are and-ed; a group that ignores parent groups
// starts over from its own values.
class CanvasGroup : public Component {
 public:
  ~CanvasGroup() override;
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether every enabled group from the object up (to one that ignores its parents) allows
  // interaction.
  static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
