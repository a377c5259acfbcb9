/*
 * Brings the settings screen up to date each time it opens and forwards its buttons. Open has the
 * toggles set themselves, checks whether feedback may be sent, and arranges the layout with the
 * further section hidden. The button handlers are registered by name and hand over to the menu
 * manager or the publisher SDK.
 */
#include "framework/ui/settings_panel.h"

#include <string>

#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "framework/ui/menu_manager.h"
#include "publisher_sdk/orvane_sdk.h"

namespace Pelko::UI {

void SettingsPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("soundSettingsToogle", soundSettingsToogle);
  v.Field("vibrationSettingsToogle", vibrationSettingsToogle);
  v.Field("musicSettingsToggle", musicSettingsToggle);
  v.Field("background", background);
  v.Field("QAFeedbackButton", QAFeedbackButton);
  v.Field("QAFeedbackSection", QAFeedbackSection);
  v.Field("furtherSection", furtherSection);
}

void SettingsPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("CloseMe", &SettingsPanel::CloseMe);
  m.Add("OnFeedbackButtonPressed", &SettingsPanel::OnFeedbackButtonPressed);
  m.Add("OnPrivacyButtonPressed", &SettingsPanel::OnPrivacyButtonPressed);
}

void SettingsPanel::Open() {
  UIPanel::Open();
  for (const auto& toggle : {soundSettingsToogle, vibrationSettingsToogle, musicSettingsToggle})
    if (toggle) toggle->SetToggle();
  // The cooldown is looked up only on opening, so the button keeps this state until the panel is
  // opened again.
  if (QAFeedbackButton) QAFeedbackButton->interactable = Orvane::OrvaneSDK::Feedback::IsCooldownReady();
  if (furtherSection) {
    furtherSection->gameObject().SetActive(false);
    // The feedback section takes the place of the hidden one, whose position can still be read
    // while it is inactive.
    if (QAFeedbackSection) QAFeedbackSection->SetAnchoredPosition(furtherSection->anchoredPosition());
  }
  if (background) {
    // Keeps the horizontal position, sets the vertical one to 0 and fixes the height at 750, so
    // repeated openings give the same layout.
    background->SetAnchoredPosition({background->anchoredPosition().x, 0});
    background->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, kBackgroundHeight);
  }
}

void SettingsPanel::CloseMe() {
  if (MenuManager* menus = MenuManager::Instance()) menus->ClosePanel<SettingsPanel>();
}

void SettingsPanel::OnFeedbackButtonPressed() {
  const Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  // The feedback panel receives the level as text, "1" when there is no data manager.
  Orvane::OrvaneSDK::Feedback::DisplayFeedbackPanel(std::to_string(data ? data->GetLevel() : 1));
}

void SettingsPanel::OnPrivacyButtonPressed() { Orvane::OrvaneSDK::Monetization::ReqeustCMP({}); }

}  // namespace Pelko::UI
