#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "publisher_sdk/connectivity/orvane_sdk_ui_panel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace Orvane {

// The feedback panel of the SDK overlay: pick a category, describe the issue, send. Missing
// input shakes the send button and flashes the field at fault; a report shows the sent view once
// the service has accepted it and the failed view when it could not be sent.
class FeedbackReportPanel : public OrvaneSDKUIPanel {
 public:
  static constexpr const char* kPanelName = "FeedbackReportPanel";
  static constexpr const char* DefaultCategoryText = "Select issue";
  static constexpr float AnimationDurationShort = 0.1f;
  static constexpr float AnimationDurationMedium = 0.2f;
  static constexpr float LerpDuration = 0.5f;
  static constexpr float FullAlpha = 1.0f;
  static constexpr engine::Vector3 PositiveRotation{0, 0, 15};
  static constexpr engine::Vector3 NegativeRotation{0, 0, -15};

  const char* PanelName() const override { return kPanelName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Initialize() override;

  engine::Ref<engine::Text> categoryText;
  engine::Ref<engine::InputField> messageDetailsInputField;
  engine::Ref<engine::GameObject> categoryMenu;
  engine::Ref<engine::GameObject> feedbackSentView;
  engine::Ref<engine::GameObject> sendFeedbackView;
  engine::Ref<engine::Button> sendButton;
  engine::Ref<engine::Image> messageDetailsInputFieldBackground;
  engine::Ref<engine::Image> categoryMenuBackground;
  engine::Color defaultViewBackgroundColor = engine::Color::White();
  engine::Color failViewBackgroundColor{1, 0.6f, 0.6f, 1};
  // Wiring of the authored template.
  engine::Ref<engine::GameObject> feedbackFailedView;  // "could not be sent"
  engine::Ref<engine::Button> expandCategoryButton;
  std::vector<engine::Ref<engine::Button>> categoryButtons;  // each labelled with its category
  std::vector<engine::Ref<engine::Button>> closeButtons;

  void ResetPanel();
  void OnExpandCategoryMenuClicked();
  void OnCategorySelected(const std::string& category);
  void OnSendButtonClicked();
  void OnClosePanelClicked();

 private:
  void OnReportAnswered(bool accepted);
  engine::Routine ShakeSendButton();
  engine::Routine FlashField(engine::Ref<engine::Image> field);
  engine::Routine Rotate(engine::Quaternion to, float duration, engine::Ease ease);
  engine::Routine Fade(engine::Ref<engine::Image> image, engine::Color to, float duration);

  bool sending_ = false;
  int attempt_ = 0;  // answers to an attempt before the last reset are ignored
};

}  // namespace Orvane
