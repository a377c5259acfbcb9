#pragma once

#include <vector>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

class CharacterCreation;

// The buttons of the creation screen: first the two genders, then the skin-colour arrows and
// the confirmation. The second gender is granted only by a finished rewarded ad.
class CharacterCreationUI : public engine::Component {
 public:
  static constexpr const char* kFemalePlacement = "SecondChance";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Initialize(CharacterCreation* characterCreation);
  void SelectGenderMale();
  void OnClaimFemaleGenderRVButtonClicked();
  void CycleSkinColorRight();
  void CycleSkinColorLeft();
  void ConfirmSkinColor();
  void DisableAllGenderSelection();
  void ToggleGenderSelection(bool value);
  void ToggleSkinColorSelection(bool value);

  std::vector<engine::Ref<engine::GameObject>> genderSelectionObjects;
  std::vector<engine::Ref<engine::GameObject>> skinColorSelectionObjects;
  // One mark per skin colour, in colour order; only the chosen colour's is shown.
  std::vector<engine::Ref<engine::GameObject>> skinColorMarks;

 private:
  bool ChoosingGender() const;
  void ShowSkinColors();
  void MarkSkinColor(int index);

  engine::Ref<CharacterCreation> _characterCreation;
  bool _adPending = false;  // one ad at a time, however often the button is pressed
};

}  // namespace Pelko::Runtime
