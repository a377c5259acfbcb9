/*
 * Hooks the feedback report into the SDK: the facade gets a function that looks the controller up
 * at call time, not at install, and the panel type is registered under its template name.
 */
#include "publisher_sdk/feedback/feedback_module.h"

#include "engine/assets/component_registry.h"
#include "publisher_sdk/feedback/feedback_report_controller.h"
#include "publisher_sdk/feedback/feedback_report_panel.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

void InstallFeedbackModule(SdkModules& modules) {
  modules.feedbackController = []() -> IFeedbackController* { return FeedbackReportController::Instance(); };
}

void RegisterFeedbackComponents(engine::ComponentRegistry& registry) {
  registry.Add<FeedbackReportPanel>("FeedbackReportPanel");
}

}  // namespace Orvane
