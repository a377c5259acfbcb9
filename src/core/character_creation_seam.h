#pragma once

#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/core/callback_list.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// What the game manager needs of the character-creation screen it puts before the first level:
// word that the player has finished. Character creation (a mini-game folder) implements it.
class ICharacterCreation : public engine::Component {
 public:
  engine::CallbackList<> OnCharacterCreationComplete;
};

// Configuration of character creation as the game manager reads it.
struct CharacterCreationConfig {
  // The screen's template; empty until character creation is built, and then skipped.
  std::string template_;
  void Reflect(engine::FieldVisitor& v) { v.Field("template", template_); }
};

}  // namespace Pelko::Runtime
