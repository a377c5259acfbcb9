#pragma once

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "framework/ui/custom_action_button.h"

namespace game_test {

// On screen: there, and active with every parent.
inline bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
inline bool Shown(const engine::Ref<Pelko::UI::CustomActionButton>& button) {
  return button && button->gameObject().activeInHierarchy();
}

}  // namespace game_test
