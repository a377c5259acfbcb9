#pragma once

#include <functional>
#include <string>

#include "engine/core/callback_list.h"
#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/orvane_singleton.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

// Sends the player's feedback report to the feedback service and keeps the cooldown between
// reports ("LastFeedbackTime" in the key-value store, so it survives restarts). The overlay
// shows the panel when SetFeedbackReportPanelActive says so. Made on demand; survives scene
// loads.
class FeedbackReportController : public OrvaneSingleton<FeedbackReportController>, public IFeedbackController {
 public:
  static constexpr const char* HeaderApiKey = "Api-Key";
  static constexpr const char* HeaderAccept = "Accept";
  static constexpr const char* HeaderContentType = "Content-Type";
  static constexpr const char* HeaderContentTypeValue = "application/json";
  static constexpr const char* LastFeedbackTimeKey = "LastFeedbackTime";
  static constexpr const char* DebugTag = "Tellix Feedback";
  static constexpr double kTimeoutSeconds = 20;

  void Awake() override;

  // true: show the feedback panel; false: hide it.
  static inline engine::CallbackList<bool> SetFeedbackReportPanelActive;

  // True when no report was sent yet, or the cooldown of the settings has passed since the last.
  bool IsCooldownReady() override;
  void OpenFeedbackPanel(const std::string& levelNumber) override;
  // Posts the report; done(true) once the service has accepted it (a 2xx answer), done(false)
  // when it was not sent or not accepted. The cooldown starts when the request goes out; with
  // no token or no secure service address nothing goes out and it does not start.
  void SendFeedback(const std::string& header, const std::string& details, std::function<void(bool)> done = nullptr);

 private:
  static void Log(const std::string& message, AdLogType type = AdLogType::Debug);
  void StartCooldown();

  std::string _levelNumber = "0";
};

}  // namespace Orvane
