#pragma once

#include <functional>

namespace engine::vendors::justtrack {

// The attribution SDK's ironSource integration: it starts LevelPlay with the app key of its own
// settings (JustTrackSettings) and says when LevelPlay is ready. Only a live, initialised
// attribution SDK can start it.
class JustTrackIronSource {
 public:
  // False (logged) without a live JustTrackSDKBehaviour or without an app key in its settings.
  static bool InitializeIronSource();
  // Calls back once ironSource has initialised; at once when it already has.
  static void OnIronSourceInitialized(std::function<void()> callback);
  static bool IsIronSourceInitialized();
  // The user's answer about tracking ("justtrack.trackingAuthorized", asked of the platform once),
  // delivered on the main thread.
  static void OnTrackingAuthorization(std::function<void(bool authorized)> callback);
};

}  // namespace engine::vendors::justtrack
