/*
 * Holds app events back until the SDK has been initialised in this run. Init checks its ids and
 * sets the flag later, through VendorDeliveries; until then events are dropped with a warning, not
 * queued. Accepted events go to the shared event log.
 */
#include "engine/vendors/facebook/facebook_sdk.h"

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/vendors/event_log.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::facebook {
namespace {
// Per run, as a process would have it.
struct FacebookRunState {
  bool initialized = false;
};
bool& Initialized() { return Runtime::Current().Service<FacebookRunState>().initialized; }
}  // namespace

// The runtime is tested first because Initialized() needs a current one; without a runtime the
// answer is simply false.
bool FB::IsInitialized() { return Runtime::Exists() && Initialized(); }

void FB::Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInitComplete) {
  if (appId.empty() || clientToken.empty()) {
    Log::Error("facebook stand-in: Init needs an app id and a client token");
    return;
  }
  VendorDeliveries::After(VendorConfig::Instance().Seconds("facebook.initLatencySeconds", 0),
                          [onInitComplete = std::move(onInitComplete)] {
                            // Set before the callback, so that onInitComplete can log events
                            // straight away.
                            Initialized() = true;
                            if (onInitComplete) onInitComplete();
                          });
}

void FB::ActivateApp() {
  if (!IsInitialized()) {
    Log::Warn("facebook stand-in: ActivateApp before Init completed is ignored");
    return;
  }
  EventLog::Write(EventSink::Facebook, "fb_mobile_activate_app");
}

void FB::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::map<std::string, std::string>& parameters) {
  if (!IsInitialized()) {
    Log::Warn("facebook stand-in: app event " + name + " before Init completed is ignored");
    return;
  }
  nlohmann::ordered_json params(parameters);
  // The map has put the parameters in key order, all as strings; this adds a number after them, or
  // replaces a parameter already named "valueToSum".
  if (valueToSum) params["valueToSum"] = *valueToSum;
  EventLog::Write(EventSink::Facebook, name, params);
}

}  // namespace engine::vendors::facebook
