/*
 * Fetches the store's review ticket in the constructor and spends it in Show. The ticket comes
 * asynchronously; until then, or after a failed request, playReviewInfo stays empty and Show only
 * runs its callback.
 */
#include <stdexcept>

#include "engine/platform/log.h"
#include "publisher_sdk/compliance/review.h"

namespace Orvane {

namespace store = engine::vendors::review;

AndroidReview::AndroidReview() {
  try {
    reviewManager = std::make_unique<store::ReviewManager>();
    engine::Log::Info("Request Review");
    auto request = reviewManager->RequestReviewFlow();
    std::weak_ptr<bool> alive = alive_;
    request->Completed = [this, alive](store::PlayAsyncOperation<store::PlayReviewInfo>& op) {
      // alive_ dies with the object, so an answer that comes later stops here before it touches a
      // member.
      if (alive.expired()) return;
      if (op.Error != store::ReviewErrorCode::NoError) {
        engine::Log::Info("Review request failed");
        return;
      }
      engine::Log::Info("Review ready");
      playReviewInfo = op.GetResult();
    };
  } catch (const std::runtime_error& e) {
    // The missing activity is told apart by message text alone; dropping the manager sends Show
    // down its early exit.
    if (std::string(e.what()) != store::ReviewManager::kNoActivityMessage) throw;
    reviewManager.reset();
  }
}

void AndroidReview::Show(std::function<void()> onClosed) {
  if (!reviewManager || !playReviewInfo) {
    if (onClosed) onClosed();
    return;
  }
  // The launch's result says nothing about the rating; only that the prompt has gone.
  reviewManager->LaunchReviewFlow(*playReviewInfo)->Completed = [onClosed = std::move(onClosed)](auto&) {
    if (onClosed) onClosed();
  };
}

}  // namespace Orvane
