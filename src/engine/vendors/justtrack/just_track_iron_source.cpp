/*
 * Starts the ad agent with the app key from the settings and holds callbacks until it is
 * initialised. The waiting list lives on the runtime, and a single subscription to the agent's
 * event empties it.
 */
#include "engine/vendors/justtrack/just_track_iron_source.h"

#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/vendors/ironsource/iron_source.h"
#include "engine/vendors/justtrack/just_track_sdk.h"
#include "engine/vendors/justtrack/just_track_settings.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::justtrack {
namespace {

// Who waits for LevelPlay, per runtime.
struct IronSourceWaiters {
  bool subscribed = false;
  std::vector<std::function<void()>> callbacks;
};

IronSourceWaiters& Waiters() { return Runtime::Current().Service<IronSourceWaiters>(); }

}  // namespace

bool JustTrackIronSource::InitializeIronSource() {
  if (!JustTrackSDKBehaviour::Instance()) {
    Log::Error("justtrack: cannot start ironSource: the justtrack SDK is not initialized");
    return false;
  }
  const std::string& appKey = JustTrackSettings::Instance().androidIronSourceSettings.appKey;
  if (appKey.empty()) {
    Log::Error("justtrack: cannot start ironSource: JustTrackSettings holds no ironSource app key");
    return false;
  }
  ironsource::IronSource& agent = *ironsource::IronSource::Agent();
  IronSourceWaiters& waiters = Waiters();
  // Guards against a second subscription when this is called again, and comes before Init so the
  // completion event cannot be missed.
  if (!waiters.subscribed) {
    waiters.subscribed = true;
    agent.events.onSdkInitializationCompletedEvent.Add([] {
      // Takes the list out before running it, so a callback that registers another does not
      // disturb the loop.
      for (auto& callback : std::exchange(Waiters().callbacks, {}))
        if (callback) callback();
    });
  }
  agent.Init(appKey);
  // True means the start was asked for, not that it succeeded.
  return true;
}

void JustTrackIronSource::OnIronSourceInitialized(std::function<void()> callback) {
  // Late callers run at once, since the event has already passed.
  if (IsIronSourceInitialized()) {
    if (callback) callback();
    return;
  }
  Waiters().callbacks.push_back(std::move(callback));
}

bool JustTrackIronSource::IsIronSourceInitialized() {
  ironsource::IronSource* agent = ironsource::IronSource::Agent();
  return agent && agent->isInitialized();
}

void JustTrackIronSource::OnTrackingAuthorization(std::function<void(bool)> callback) {
  // The setting is read at the call, not at delivery.
  const bool authorized = VendorConfig::Instance().Bool("justtrack.trackingAuthorized", true);
  VendorDeliveries::After(0, [callback = std::move(callback), authorized] {
    if (callback) callback(authorized);
  });
}

}  // namespace engine::vendors::justtrack
