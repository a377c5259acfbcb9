/*
 * Switches the creation screen between its gender buttons and its skin-colour buttons and passes
 * each press on to CharacterCreation, which owns the state. Initialize must run first, as the
 * button handlers do nothing without the screen it stores. The male gender is passed on at once,
 * the female one only from the success callback of a rewarded ad. The colour mark follows the
 * screen's OnSkinColorUpdated callback, not the arrow presses themselves.
 */
#include "minigames/character_creation/character_creation_ui.h"

#include "core/ads_helper.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "minigames/character_creation/character_creation.h"

namespace Pelko::Runtime {
namespace {

// Empty references are skipped, so a list may have unfilled slots.
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool value) {
  for (const auto& object : objects)
    if (object) object->SetActive(value);
}

}  // namespace

void CharacterCreationUI::Reflect(engine::FieldVisitor& v) {
  v.Field("genderSelectionObjects", genderSelectionObjects);
  v.Field("skinColorSelectionObjects", skinColorSelectionObjects);
  v.Field("skinColorMarks", skinColorMarks);
}

void CharacterCreationUI::ReflectMethods(engine::MethodTable& m) {
  m.Add("SelectGenderMale", &CharacterCreationUI::SelectGenderMale);
  m.Add("OnClaimFemaleGenderRVButtonClicked", &CharacterCreationUI::OnClaimFemaleGenderRVButtonClicked);
  m.Add("CycleSkinColorRight", &CharacterCreationUI::CycleSkinColorRight);
  m.Add("CycleSkinColorLeft", &CharacterCreationUI::CycleSkinColorLeft);
  m.Add("ConfirmSkinColor", &CharacterCreationUI::ConfirmSkinColor);
}

// Needs a non-null screen. The gender list is switched on last, so an object that is in both lists
// ends up visible.
void CharacterCreationUI::Initialize(CharacterCreation* characterCreation) {
  _characterCreation = engine::Ref<CharacterCreation>(characterCreation);
  DisableAllGenderSelection();
  ToggleSkinColorSelection(false);
  ToggleGenderSelection(true);
  // The callback below reports only later changes, so the starting colour is marked here.
  MarkSkinColor(characterCreation->selectedSkinIndex);
  characterCreation->OnSkinColorUpdated.Add(*this, [this](int index) { MarkSkinColor(index); });
}

// Sets every mark again, so the previous one needs no tracking: index 2 shows the third mark and
// hides the others. An index outside the list hides them all.
void CharacterCreationUI::MarkSkinColor(int index) {
  for (size_t i = 0; i < skinColorMarks.size(); ++i)
    if (skinColorMarks[i]) skinColorMarks[i]->SetActive(static_cast<int>(i) == index);
}

// True also means that the screen reference is set, which is why callers use it afterwards without
// another check.
bool CharacterCreationUI::ChoosingGender() const {
  return _characterCreation && _characterCreation->state() == CharacterCreation::State::GenderSelection;
}

void CharacterCreationUI::ShowSkinColors() {
  ToggleGenderSelection(false);
  ToggleSkinColorSelection(true);
}

void CharacterCreationUI::SelectGenderMale() {
  // A running ad blocks this choice too, so the gender can't be settled here while a reward is
  // still due.
  if (!ChoosingGender() || _adPending) return;
  ShowSkinColors();
  _characterCreation->SelectGenderMale();
}

void CharacterCreationUI::OnClaimFemaleGenderRVButtonClicked() {
  if (!ChoosingGender() || _adPending) return;
  // Set before the ad is requested: if a callback ran within the call, setting it afterwards would
  // leave the buttons blocked.
  _adPending = true;
  // The callbacks can outlive this component, so they hold a reference they can test instead of a
  // bare this.
  engine::Ref<CharacterCreationUI> self(this);
  AdsHelper::TriggerRewardedAd(
      kFemalePlacement,
      [self] {
        if (!self) return;
        // Cleared before the state check, so the flag is dropped even when the reward comes too
        // late to be used.
        self->_adPending = false;
        // The state may have moved on while the ad ran; the choice then stands and the screen is
        // left alone.
        if (!self->ChoosingGender()) return;
        self->ShowSkinColors();
        self->_characterCreation->SelectGenderFemale();
      },
      [self] {
        engine::Log::Info("character creation: the rewarded ad did not finish, so the female figure stays locked");
        // The gender buttons were never hidden, so clearing the flag is enough to allow another
        // try or the male choice.
        if (self) self->_adPending = false;
      });
}

void CharacterCreationUI::CycleSkinColorRight() {
  if (_characterCreation) _characterCreation->CycleSkinColor(1);
}

void CharacterCreationUI::CycleSkinColorLeft() {
  if (_characterCreation) _characterCreation->CycleSkinColor(-1);
}

void CharacterCreationUI::ConfirmSkinColor() {
  // Checked before anything is hidden, so a press in another state leaves the buttons as they are.
  if (!_characterCreation || _characterCreation->state() != CharacterCreation::State::SkinColorSelection) return;
  ToggleGenderSelection(false);
  ToggleSkinColorSelection(false);
  _characterCreation->ConfirmSkinColor();
}

void CharacterCreationUI::DisableAllGenderSelection() { SetAll(genderSelectionObjects, false); }

void CharacterCreationUI::ToggleGenderSelection(bool value) { SetAll(genderSelectionObjects, value); }

void CharacterCreationUI::ToggleSkinColorSelection(bool value) { SetAll(skinColorSelectionObjects, value); }

}  // namespace Pelko::Runtime
