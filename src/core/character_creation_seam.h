#pragma once

#include <algorithm>
#include <string>
#include <vector>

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
  // The screen's template; empty skips the screen.
  std::string template_;
  // One figure model per skin colour and gender.
  std::vector<std::string> maleSkinModels;
  std::vector<std::string> femaleSkinModels;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("template", template_);
    v.Field("maleSkinModels", maleSkinModels);
    v.Field("femaleSkinModels", femaleSkinModels);
  }

  // The gender's model at the index clamped to its list; empty when the list is.
  const std::string& GetSkinColorModel(int selectedSkinIndex, bool female) const {
    static const std::string none;
    const auto& list = female ? femaleSkinModels : maleSkinModels;
    if (list.empty()) return none;
    return list[static_cast<size_t>(std::clamp(selectedSkinIndex, 0, static_cast<int>(list.size()) - 1))];
  }
};

}  // namespace Pelko::Runtime
