#pragma once

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "publisher_sdk/compliance/review.h"

namespace Orvane {

// The store-review prompt, offered at most once per installation: the level sequence decides
// when to ask. Placed in the game's scene; the first one survives scene loads.
class OrvaneReviewSystem : public engine::Component {
 public:
  static constexpr const char* kReviewWasShownKey = "ReviewWasShown";

  void Awake() override;
  void OnDestroy() override;

  static OrvaneReviewSystem* Instance() { return _instance.get(); }
  // Kept in the settings store as 1 or 0; setting it saves the store at once.
  static bool ReviewWasShown();
  static void SetReviewWasShown(bool shown);

  // Shows the prompt when it was never shown and the store is ready; otherwise nothing.
  // onClosed runs once the prompt has gone, or at once when none was shown.
  void ShowReview(std::function<void()> onClosed = nullptr);

  std::unique_ptr<IReview> review;

 private:
  static inline engine::Ref<OrvaneReviewSystem> _instance;
};

}  // namespace Orvane
