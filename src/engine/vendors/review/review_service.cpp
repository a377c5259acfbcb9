/*
 * Plays both steps of an in-app review. Construction can fail by throwing, the request finishes
 * after a configured latency, and the launch finishes when a button on a modal panel is pressed.
 * Each step returns an operation that its pending callback also owns, so it survives a caller that
 * drops it. Completed should be set right after the call, because Finish runs only the handler
 * present at that moment.
 */
#include "engine/vendors/review/review_service.h"

#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/vendors/modal_panel.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::review {
namespace {

// An unrecognised name still produces a failure, so a misspelt setting does not pass as success.
ReviewErrorCode ErrorNamed(const std::string& name) {
  if (name.empty() || name == "NoError") return ReviewErrorCode::NoError;
  if (name == "PlayStoreNotFound") return ReviewErrorCode::PlayStoreNotFound;
  if (name == "ErrorLaunchingFlow") return ReviewErrorCode::ErrorLaunchingFlow;
  if (name != "ErrorRequestingFlow")
    Log::Warn("review stand-in: requestError '" + name + "' is not a review error code; using ErrorRequestingFlow");
  return ReviewErrorCode::ErrorRequestingFlow;
}

}  // namespace

ReviewManager::ReviewManager() {
  const std::string startError = VendorConfig::Instance().String("review.startError", "");
  // Tested before the general case, which would otherwise throw with the bare word "noActivity" as
  // its message.
  if (startError == "noActivity") throw std::runtime_error(kNoActivityMessage);
  if (!startError.empty()) throw std::runtime_error(startError);
}

std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> ReviewManager::RequestReviewFlow() {
  auto operation = std::make_shared<PlayAsyncOperation<PlayReviewInfo>>();
  const VendorConfig& config = VendorConfig::Instance();
  const ReviewErrorCode error = ErrorNamed(config.String("review.requestError", ""));
  VendorDeliveries::After(config.Seconds("review.requestLatencySeconds", 0), [operation, error] {
    // On failure the result is a default PlayReviewInfo with an empty ticket, so Error has to be
    // checked first.
    operation->Finish(error, error == ReviewErrorCode::NoError ? PlayReviewInfo{"review-flow"} : PlayReviewInfo{});
  });
  return operation;
}

std::shared_ptr<PlayAsyncOperation<LaunchResult>> ReviewManager::LaunchReviewFlow(const PlayReviewInfo&) {
  auto operation = std::make_shared<PlayAsyncOperation<LaunchResult>>();
  const VendorConfig& config = VendorConfig::Instance();
  ModalPanelSpec spec{"ReviewDialog",
                      config.String("review.texts.title", "Enjoying the game?"),
                      config.String("review.texts.body", ""),
                      {{"ReviewRateButton", config.String("review.texts.rate", "Rate")},
                       {"ReviewLaterButton", config.String("review.texts.later", "Not now")}}};
  // Both buttons finish with NoError, so the caller learns that the prompt was closed but not
  // which choice was made.
  ShowModalPanel(spec, [operation](const std::string&) { operation->Finish(ReviewErrorCode::NoError, {}); });
  return operation;
}

}  // namespace engine::vendors::review
