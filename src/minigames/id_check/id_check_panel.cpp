/*
 * Fills and shows an identity card, then hands the player's decision to one of two callbacks given
 * to Show. Either button goes through Decide, which closes the panel before the callback runs. The
 * same panel also serves as the failure view, so Show and ShowFail each set which half is visible.
 */
#include "minigames/id_check/id_check_panel.h"

#include <string>
#include <utility>

#include "engine/assets/field_visitor.h"
#include "engine/platform/random.h"

namespace Pelko::UI {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void IdCheckPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("actualAgeText", actualAgeText);
  v.Field("fakeAgeText", fakeAgeText);
  v.Field("nameText", nameText);
  v.Field("photoImage", photoImage);
  v.Field("fakePhotoImage", fakePhotoImage);
  v.Field("idCheckParent", idCheckParent);
  v.Field("failParent", failParent);
  v.Field("failIllegalParent", failIllegalParent);
  v.Field("failLegalParent", failLegalParent);
}

void IdCheckPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnSellButtonClick", &IdCheckPanel::OnSellButtonClick);
  m.Add("OnPoliceButtonClick", &IdCheckPanel::OnPoliceButtonClick);
}

void IdCheckPanel::Show(const Pelko::Runtime::IdCheckConfig& idCheckConfig,
                        const Pelko::Runtime::CustomerID* customerID, std::function<void()> onSell,
                        std::function<void()> onDontSell) {
  using Pelko::Runtime::IdCheckScenarioType;
  _onSell = std::move(onSell);
  _onDontSell = std::move(onDontSell);
  _idCheckScenarioType = idCheckConfig.idCheckScenarioType;
  Open();
  // An earlier ShowFail leaves the halves the other way round, so both are set on each showing.
  SetActive(failParent, false);
  SetActive(idCheckParent, true);
  // Without a customer the card falls back to a default IDConfig, and the panel still opens and
  // takes a decision.
  const Pelko::Runtime::IDConfig card = customerID ? customerID->data.idConfig : Pelko::Runtime::IDConfig{};
  SetText(nameText, card.Name);
  if (fakePhotoImage) fakePhotoImage->sprite = card.wrongPhoto;
  if (photoImage) photoImage->sprite = card.correctPhoto;
  // WrongID shows the borrowed card: an actual age of 15 or 16, a fake age from 23 to 27 and the
  // wrong photo. CorrectID shows one age from 23 to 27 and the customer's own photo.
  const bool wrong = _idCheckScenarioType == IdCheckScenarioType::WrongID;
  if (wrong) {
    SetText(actualAgeText, std::to_string(engine::Random::Range(kMinorAgeMin, kMinorAgeMax)));
    SetText(fakeAgeText, std::to_string(engine::Random::Range(kAdultAgeMin, kAdultAgeMax)));
    if (fakeAgeText) fakeAgeText->gameObject().SetActive(true);
  } else {
    SetText(actualAgeText, std::to_string(engine::Random::Range(kAdultAgeMin, kAdultAgeMax)));
    // Hidden explicitly, since a previous WrongID card may have left it on.
    if (fakeAgeText) fakeAgeText->gameObject().SetActive(false);
  }
  if (photoImage) photoImage->gameObject().SetActive(!wrong);
  if (fakePhotoImage) fakePhotoImage->gameObject().SetActive(wrong);
}

// The argument refers to _onSell or _onDontSell itself, so it has to be moved out before both are
// cleared. Holding it in a local also lets the callback call Show, which replaces those members,
// without destroying the function that is running.
void IdCheckPanel::Decide(std::function<void()>& decision) {
  std::function<void()> chosen = std::move(decision);
  // A moved-from std::function has no specified content, so both are emptied by hand, including
  // the one not chosen.
  _onSell = nullptr;
  _onDontSell = nullptr;
  // Closes first, so that a callback which opens the failure view doesn't have it closed again on
  // return.
  Close();
  if (chosen) chosen();
}

void IdCheckPanel::OnSellButtonClick() { Decide(_onSell); }

void IdCheckPanel::OnPoliceButtonClick() { Decide(_onDontSell); }

// Opens the panel again, as Decide has closed it by then, and shows exactly one of the two failure
// messages.
void IdCheckPanel::ShowFail(bool illegal) {
  Open();
  SetActive(idCheckParent, false);
  SetActive(failParent, true);
  SetActive(failIllegalParent, illegal);
  SetActive(failLegalParent, !illegal);
}

void IdCheckPanel::ShowFailIllegal() { ShowFail(true); }

void IdCheckPanel::ShowFaiLegal() { ShowFail(false); }

}  // namespace Pelko::UI
