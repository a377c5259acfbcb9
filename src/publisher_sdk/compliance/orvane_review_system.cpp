/*
 * Keeps one review object for the whole run and guards it with a flag in the settings store. Awake
 * creates the review early so that its ticket can arrive before ShowReview is called.
 */
#include "publisher_sdk/compliance/orvane_review_system.h"

#include <exception>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/storage/settings_store.h"

namespace Orvane {

void OrvaneReviewSystem::Awake() {
  // A duplicate leaves before it creates a review, so it asks for no second ticket.
  if (_instance && _instance.get() != this) {
    engine::Log::Warn("Duplicate Review Systems detected, destroying self");
    engine::Destroy(this);
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  try {
    review = std::make_unique<AndroidReview>();
  } catch (const std::exception& e) {
    // No prompt this run; the game goes on.
    engine::Log::Error(std::string("Review system could not start: ") + e.what());
  }
}

void OrvaneReviewSystem::OnDestroy() {
  // A destroyed duplicate must not clear the reference to the survivor.
  if (_instance.get() == this) _instance = nullptr;
}

bool OrvaneReviewSystem::ReviewWasShown() { return engine::SettingsStore::Instance().GetInt(kReviewWasShownKey, 0) == 1; }

void OrvaneReviewSystem::SetReviewWasShown(bool shown) {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(kReviewWasShownKey, shown ? 1 : 0);
  store.Save();
}

void OrvaneReviewSystem::ShowReview(std::function<void()> onClosed) {
  if (ReviewWasShown() || !review || !review->IsReady()) {
    if (onClosed) onClosed();
    return;
  }
  engine::Log::Info("Show Review");
  review->Show(std::move(onClosed));
  // Set at launch, not at closing. A call that found the store not ready leaves the flag alone, so
  // a later one can still prompt.
  SetReviewWasShown(true);
}

}  // namespace Orvane
