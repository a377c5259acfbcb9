/*
 * Keeps an on/off value, its graphic and its group in step. Clicks and both setters end in Set,
 * which stores the value, updates the graphic, tells the group and fires the event last.
 */
#include "engine/ui/toggle.h"

#include "engine/assets/field_visitor.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("isOn", isOn_);
  v.Field("graphic", graphic);
  v.Field("group", group_);
  v.Field("onValueChanged", onValueChanged.bound);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::OnEnable() {
  // Registering can turn this toggle on if the group is running with none on, so the graphic is
  // refreshed afterwards.
  if (ToggleGroup* g = group_.get()) g->Register(this);
  ShowGraphic();
}

// Again at start: templates and code that build a toggle set its graphic and group after adding it.
void Toggle::Start() {
  ShowGraphic();
  if (ToggleGroup* g = group_.get()) {
    g->Register(this);
    // A value loaded through Reflect bypassed Set, so the group has not yet heard that this toggle
    // is on.
    if (isOn_) g->TurnedOn(this);
  }
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = Ref<ToggleGroup>(g);
  // A disabled toggle only stores the reference; OnEnable registers it later.
  if (g && isActiveAndEnabled()) {
    g->Register(this);
    if (isOn_) g->TurnedOn(this);
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group_.get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // Without this return, setting the same value again would fire the event and notify the group.
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (on)
    if (ToggleGroup* g = group_.get()) g->TurnedOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
