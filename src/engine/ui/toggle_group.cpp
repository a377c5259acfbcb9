/*
 * Holds the member toggles and enforces the choice among them. Toggles register themselves and
 * report through TurnedOn, which switches the others off with their events. EnsureValidState
 * handles the opposite case, none on, once the group has started.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Reflect(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::Start() {
  // Until this is set, Register leaves the values alone, so a toggle that joins later can still be
  // the one that is on.
  started_ = true;
  EnsureValidState();
}

void ToggleGroup::Register(Toggle* t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  // Repeated registration is normal: a toggle registers both when enabled and at start.
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) != toggles_.end()) return;
  toggles_.emplace_back(t);
  // Members that join a running group (templates wire them after the group started) keep it valid.
  if (started_) EnsureValidState();
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on) {
  const std::vector<Ref<Toggle>> members = toggles_;  // callbacks may change the group
  for (const Ref<Toggle>& r : members)
    if (Toggle* t = r.get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // ActiveToggles returns its own list, so callbacks may change the membership during the loop.
  for (Toggle* t : ActiveToggles()) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get()) {
      // Callbacks run inside this call and may change toggles_, so the loop must not continue
      // after it.
      t->SetIsOn(true);
      return;
    }
}

}  // namespace engine
