/*
 * Runs the feedback form from category choice to result view. Awake wires the buttons, and opening
 * or closing the panel goes through ResetPanel, which restores the empty form. A send click either
 * starts the shake and flash for missing input or hands the report to the controller and locks the
 * button until the answer. Two fields guard this: sending_ blocks double sends, and attempt_ ties
 * an answer to the form it was sent from.
 */
#include "publisher_sdk/feedback/feedback_report_panel.h"

#include <algorithm>

#include "engine/core/owned_callback.h"
#include "engine/assets/field_visitor.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "publisher_sdk/feedback/feedback_report_controller.h"

namespace Orvane {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Unscaled time keeps the animations moving while the time scale is 0, as it is when game time is
// frozen offline.
float UnscaledDelta() { return engine::Runtime::Current().time().unscaledDeltaTime(); }

}  // namespace

void FeedbackReportPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("categoryText", categoryText);
  v.Field("messageDetailsInputField", messageDetailsInputField);
  v.Field("categoryMenu", categoryMenu);
  v.Field("feedbackSentView", feedbackSentView);
  v.Field("sendFeedbackView", sendFeedbackView);
  v.Field("sendButton", sendButton);
  v.Field("messageDetailsInputFieldBackground", messageDetailsInputFieldBackground);
  v.Field("categoryMenuBackground", categoryMenuBackground);
  v.Field("defaultViewBackgroundColor", defaultViewBackgroundColor);
  v.Field("failViewBackgroundColor", failViewBackgroundColor);
  v.Field("feedbackFailedView", feedbackFailedView);
  v.Field("expandCategoryButton", expandCategoryButton);
  v.Field("categoryButtons", categoryButtons);
  v.Field("closeButtons", closeButtons);
}

void FeedbackReportPanel::Awake() {
  const auto wire = [this](const engine::Ref<engine::Button>& button, auto action) {
    if (engine::Button* b = button.get()) b->onClick.AddPersistentListener(*this, [this, action] { action(*this); });
  };
  wire(sendButton, [](FeedbackReportPanel& p) { p.OnSendButtonClicked(); });
  wire(expandCategoryButton, [](FeedbackReportPanel& p) { p.OnExpandCategoryMenuClicked(); });
  for (const auto& close : closeButtons) wire(close, [](FeedbackReportPanel& p) { p.OnClosePanelClicked(); });
  for (const auto& option : categoryButtons) {
    const engine::Text* label = option ? option->GetComponentInChildren<engine::Text>(true) : nullptr;
    // The label is copied once, so later changes to a button's text do not change the category it
    // picks. A button without a label picks an empty category.
    wire(option, [category = label ? label->text : std::string()](FeedbackReportPanel& p) { p.OnCategorySelected(category); });
  }
}

void FeedbackReportPanel::Initialize() {
  OrvaneSDKUIPanel::Initialize();
  ResetPanel();
}

void FeedbackReportPanel::OnEnable() { ResetPanel(); }

void FeedbackReportPanel::ResetPanel() {
  // Makes the answer to a report still under way stale: sent as attempt 3, it finds 4 after a
  // reset and is dropped, though the report itself is not cancelled.
  ++attempt_;
  sending_ = false;
  if (sendButton) sendButton->interactable = true;
  SetActive(sendFeedbackView, true);
  SetActive(feedbackSentView, false);
  SetActive(feedbackFailedView, false);
  SetActive(categoryMenu, false);
  if (categoryText) categoryText->text = DefaultCategoryText;
  if (messageDetailsInputFieldBackground) messageDetailsInputFieldBackground->color = defaultViewBackgroundColor;
  if (categoryMenuBackground) categoryMenuBackground->color = defaultViewBackgroundColor;
  if (messageDetailsInputField) messageDetailsInputField->SetText("");
}

void FeedbackReportPanel::OnExpandCategoryMenuClicked() { SetActive(categoryMenu, true); }

void FeedbackReportPanel::OnCategorySelected(const std::string& category) {
  if (categoryText) {
    categoryText->text = category;
    categoryText->color.a = FullAlpha;
  }
  SetActive(categoryMenu, false);
}

void FeedbackReportPanel::OnSendButtonClicked() {
  if (sending_) return;
  const std::string category = categoryText ? categoryText->text : DefaultCategoryText;
  const std::string details = messageDetailsInputField ? messageDetailsInputField->text() : std::string();
  engine::Ref<engine::Image> invalid;
  // The default text doubles as the mark for nothing chosen, so no category may carry that label.
  // It is tested first: with both inputs missing only the category menu flashes.
  if (category == DefaultCategoryText)
    invalid = categoryMenuBackground;
  else if (details.empty())
    invalid = messageDetailsInputFieldBackground;
  if (category == DefaultCategoryText || details.empty()) {
    // Ends the animations of an earlier click, which would otherwise compete with the new ones for
    // the same rotation and colours.
    StopAllRoutines();
    StartRoutine(ShakeSendButton());
    StartRoutine(FlashField(invalid));
    return;
  }
  // Set before the call because SendFeedback may call back at once, for instance when there is no
  // token; set afterwards, it would stay true and block further clicks until a reset.
  sending_ = true;
  if (sendButton) sendButton->interactable = false;
  FeedbackReportController::Instance()->SendFeedback(
      category, details, engine::OwnedCallback(*this, [this, attempt = attempt_](bool accepted) {
        if (attempt_ == attempt) OnReportAnswered(accepted);
      }));
}

void FeedbackReportPanel::OnReportAnswered(bool accepted) {
  sending_ = false;
  if (sendButton) sendButton->interactable = true;
  SetActive(sendFeedbackView, false);
  SetActive(accepted ? feedbackSentView : feedbackFailedView, true);
}

void FeedbackReportPanel::OnClosePanelClicked() {
  FeedbackReportController::SetFeedbackReportPanelActive.Invoke(false);
  ResetPanel();
}

engine::Routine FeedbackReportPanel::ShakeSendButton() {
  if (!sendButton) co_return;
  // An interrupted shake may have left the button tilted, so it starts upright. It then swings to
  // 15, to -15 and back to 0 degrees in 0.1 + 0.2 + 0.1 = 0.4 seconds.
  sendButton->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  co_await Rotate(engine::EulerDegrees(PositiveRotation), AnimationDurationShort, engine::Ease::OutQuad);
  co_await Rotate(engine::EulerDegrees(NegativeRotation), AnimationDurationMedium, engine::Ease::InOutQuad);
  co_await Rotate(engine::Quaternion(1, 0, 0, 0), AnimationDurationShort, engine::Ease::OutQuad);
}

engine::Routine FeedbackReportPanel::Rotate(engine::Quaternion to, float duration, engine::Ease ease) {
  const engine::Quaternion from = sendButton->transform().localRotation();
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += UnscaledDelta();
    // Clamping makes the last step land exactly on the target: with a duration of 0.1 and frames
    // of 0.04, t runs 0.4, 0.8, 1.
    const float t = std::min(elapsed / duration, 1.0f);
    if (!sendButton) co_return;
    sendButton->transform().SetLocalRotation(glm::slerp(from, to, engine::EvaluateEase(ease, t)));
    co_await engine::NextFrame();
  }
}

// The reference is taken by value so that the coroutine keeps its own copy after the click
// handler's local is gone.
engine::Routine FeedbackReportPanel::FlashField(engine::Ref<engine::Image> field) {
  // Both backgrounds are reset, not just the given one, because the flash cut short by this click
  // may have been on the other field.
  if (messageDetailsInputFieldBackground) messageDetailsInputFieldBackground->color = defaultViewBackgroundColor;
  if (categoryMenuBackground) categoryMenuBackground->color = defaultViewBackgroundColor;
  co_await Fade(field, failViewBackgroundColor, LerpDuration);
  co_await Fade(field, defaultViewBackgroundColor, LerpDuration);
}

engine::Routine FeedbackReportPanel::Fade(engine::Ref<engine::Image> image, engine::Color to, float duration) {
  if (!image) co_return;
  // Starting from the current colour lets the second fade continue where the first ended.
  const engine::Color from = image->color;
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += UnscaledDelta();
    // Tested again after each wait, since the image may be destroyed between frames.
    if (!image) co_return;
    image->color = engine::Color::Lerp(from, to, std::min(elapsed / duration, 1.0f));
    co_await engine::NextFrame();
  }
}

}  // namespace Orvane
