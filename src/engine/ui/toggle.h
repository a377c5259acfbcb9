#pragma once

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it (unless it is the on toggle of a group that must keep one
// on); its graphic (the check mark) is shown while it is on.
class Toggle : public Selectable {
 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& e) override;

  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
