/*
 * Sends a feedback report and times the wait until the next one. OpenFeedbackPanel stores the
 * level and asks listeners to show the panel; SendFeedback later combines that level with the
 * player's text, posts it and records the time. IsCooldownReady compares the stored time with the
 * clock; SendFeedback does not consult it, so asking first is up to the caller.
 */
#include "publisher_sdk/feedback/feedback_report_controller.h"

#include <chrono>
#include <utility>

#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/storage/settings_store.h"
#include "engine/time/clock.h"
#include "publisher_sdk/feedback/feedback_data.h"
#include "publisher_sdk/feedback/round_trip_time.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/settings.h"

namespace Orvane {

void FeedbackReportController::Log(const std::string& message, AdLogType type) { OrvaneLogger::Log(DebugTag, message, type); }

void FeedbackReportController::Awake() {
  OrvaneSingleton::Awake();
  // The base Awake runs first, and the object may be destroyed by the time it returns; only a
  // surviving root object is kept across scenes.
  if (!gameObject().destroyed() && !gameObject().transform().parent()) engine::DontDestroyOnLoad(&gameObject());
}

bool FeedbackReportController::IsCooldownReady() {
  const std::string last = engine::SettingsStore::Instance().GetString(LastFeedbackTimeKey, "");
  if (last.empty()) return true;
  const std::optional<engine::TimePoint> sent = ParseRoundTripUtc(last);
  if (!sent) {
    // An unreadable time counts as no wait, so a damaged entry cannot block feedback for good.
    engine::Log::Warn(std::string("OrvaneSDK: ") + LastFeedbackTimeKey + " holds \"" + last +
                      "\", which is not a time; the feedback cooldown is over");
    return true;
  }
  // The difference is taken in seconds: with a cooldown of 60, a report sent 45 seconds ago gives
  // false and one sent 60 seconds ago gives true.
  const std::chrono::duration<double> since = engine::Clock::Current().UtcNow() - *sent;
  return since.count() >= Settings::Instance().TellixFeedbackCooldown();
}

void FeedbackReportController::OpenFeedbackPanel(const std::string& levelNumber) {
  _levelNumber = levelNumber.empty() ? "0" : levelNumber;
  SetFeedbackReportPanelActive.Invoke(true);
}

void FeedbackReportController::StartCooldown() {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetString(LastFeedbackTimeKey, FormatRoundTripUtc(engine::Clock::Current().UtcNow()));
  store.Save();
}

void FeedbackReportController::SendFeedback(const std::string& header, const std::string& details,
                                            std::function<void(bool)> done) {
  // Holds done by reference, which works because it runs only before done is moved into the
  // request's callback.
  const auto fail = [&done] {
    if (done) done(false);
  };
  const Settings& settings = Settings::Instance();
  const std::string token = settings.GetTellixFeedbackToken();  // logs why when there is none
  if (token.empty()) return fail();
  // The token travels in a header: only over an encrypted connection.
  if (!OrvaneSDKBehaviour::IsValidURL(settings.feedbackApiUrl)) {
    engine::Log::Error("OrvaneSDK: feedbackApiUrl is not a secure web address; the feedback report is not sent");
    return fail();
  }
  const OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  const FeedbackData data = FeedbackData::Collect(_levelNumber, sdk ? sdk->ActiveTestGroupID : 0, {header, details});

  engine::HttpRequest request;
  request.method = "POST";
  request.url = settings.feedbackApiUrl;
  request.headers = {{HeaderApiKey, token}, {HeaderAccept, HeaderContentTypeValue}, {HeaderContentType, HeaderContentTypeValue}};
  request.body = data.ToJson();
  request.timeoutSeconds = kTimeoutSeconds;
  request.caFile = settings.feedbackCaFile;
  // The callback holds done and nothing of this object, so it does not depend on the controller
  // still existing.
  engine::Runtime::Current().Service<engine::HttpClient>().Send(
      std::move(request), [done = std::move(done)](const engine::HttpResponse& response) {
        const bool accepted = response.succeeded();
        if (accepted)
          Log("Feedback Sent! Response:  " + response.body);
        else
          Log("Web Request Result Error:  " +
              (response.error != engine::HttpError::None ? response.message : "HTTP " + std::to_string(response.status)));
        if (done) done(accepted);
      });
  // Does not wait for the answer, so a report the service turns down also starts the wait.
  StartCooldown();
}

}  // namespace Orvane
