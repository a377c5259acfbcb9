#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine::vendors::review {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

// The ticket the store hands out for one review prompt.
struct PlayReviewInfo {
  std::string ticket;
};

// An answer that arrives later on the main thread: Completed runs once when it does.
template <class T>
class PlayAsyncOperation {
 public:
  bool IsDone = false;
  ReviewErrorCode Error = ReviewErrorCode::NoError;
  std::function<void(PlayAsyncOperation&)> Completed;
  const T& GetResult() const { return result; }

  T result{};
  void Finish(ReviewErrorCode error, T value) {
    IsDone = true;
    Error = error;
    result = std::move(value);
    if (Completed) Completed(*this);
  }
};

struct LaunchResult {};

// The store's in-app review service. Behaviour from the vendor settings ("review.*", see
// assets/vendors/review.json): the request latency and error, and a start-up failure. The prompt
// is a modal panel with "ReviewRateButton" and "ReviewLaterButton".
class ReviewManager {
 public:
  // The message a platform without a current activity fails with.
  static constexpr const char* kNoActivityMessage = "Field currentActivity or type signature  not found";

  // Throws std::runtime_error when "review.startError" is set: "noActivity" gives the
  // platform's no-activity message, any other text is the message itself.
  ReviewManager();

  std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> RequestReviewFlow();
  // Shows the prompt; completes when the player has closed it.
  std::shared_ptr<PlayAsyncOperation<LaunchResult>> LaunchReviewFlow(const PlayReviewInfo& info);
};

}  // namespace engine::vendors::review
