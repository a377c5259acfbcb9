#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/vendors/review/review_service.h"

namespace Orvane {

class IReview {
 public:
  virtual ~IReview() = default;
  // A review prompt can be launched now.
  virtual bool IsReady() const = 0;
  // onClosed runs once the prompt has gone (at once when none could be launched).
  virtual void Show(std::function<void()> onClosed) = 0;
};

// The store's in-app review: asks for the review-flow ticket once, at creation; ready once it
// has one. A platform without a current activity never becomes ready; any other start-up
// failure is thrown on to the creator.
class AndroidReview : public IReview {
 public:
  AndroidReview();
  bool IsReady() const override { return playReviewInfo.has_value(); }
  void Show(std::function<void()> onClosed) override;

 private:
  std::unique_ptr<engine::vendors::review::ReviewManager> reviewManager;
  std::optional<engine::vendors::review::PlayReviewInfo> playReviewInfo;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Orvane
