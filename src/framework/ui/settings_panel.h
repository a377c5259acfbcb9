#pragma once

#include "engine/assets/method_table.h"
#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/custom_toggle_ui.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// Sound, haptics and music switches, the feedback report and the privacy options.
class SettingsPanel : public UIPanel {
 public:
  static constexpr float kBackgroundHeight = 750;

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Open() override;
  void CloseMe();
  void OnFeedbackButtonPressed();
  void OnPrivacyButtonPressed();

  // Sub-games with looping sounds join while they run, to restart them when sound comes back.
  static inline engine::CallbackList<> activateSoundCallback;

  engine::Ref<CustomToggleUI> soundSettingsToogle;
  engine::Ref<CustomToggleUI> vibrationSettingsToogle;
  engine::Ref<CustomToggleUI> musicSettingsToggle;
  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::Button> QAFeedbackButton;
  engine::Ref<engine::RectTransform> QAFeedbackSection;
  engine::Ref<engine::RectTransform> furtherSection;  // its place goes to the feedback section
};

}  // namespace Pelko::UI
