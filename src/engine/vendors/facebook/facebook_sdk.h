#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine::vendors::facebook {

// The social SDK: initialised once per run with the app's id and client token, then it takes
// app events. Init completes after "facebook.initLatencySeconds" (vendor settings); events go to
// events.jsonl with the sink "facebook".
class FB {
 public:
  static bool IsInitialized();
  // Empty ids leave the SDK uninitialised (logged); onInitComplete runs only on success.
  static void Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInitComplete);

  // Logs the app activation ("fb_mobile_activate_app"); ignored before Init completes.
  static void ActivateApp();
  // Ignored before Init completes.
  static void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                          const std::map<std::string, std::string>& parameters = {});
};

}  // namespace engine::vendors::facebook
