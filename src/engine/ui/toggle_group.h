#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; unless switching off is allowed, clicking the on toggle
// keeps it on, and a group that starts with none on switches its first toggle on.
class ToggleGroup : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  void Start() override;

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  // A member turned on: every other one turns off.
  void TurnedOn(Toggle* t);
  void EnsureValidState();

  std::vector<Ref<Toggle>> toggles_;
  bool started_ = false;
};

}  // namespace engine
