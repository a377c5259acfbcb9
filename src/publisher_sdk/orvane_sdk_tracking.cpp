/*
 * Turns level, custom and in-game events into calls on the tracker, Firebase and Facebook. Level
 * start, complete and fail share one path through TrackProgress, which builds the progression
 * event and hands it to each service in turn; a missing tracker or Firebase module is skipped
 * without stopping the others. Custom events go to the tracker alone, with their optional duration
 * converted to a double.
 */
#include <cctype>
#include <cstdio>

#include "engine/vendors/facebook/facebook_sdk.h"
#include "publisher_sdk/orvane_sdk.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/settings.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {
namespace {

// "{0:D4}": at least four digits, zero-padded, never truncated; a minus sign comes before the
// digits (-7 gives -0007), unlike printf's %04d, which counts the sign as one of the four.
std::string FourDigits(int level) {
  char text[16];
  // Widened before negating, because the lowest int has no positive counterpart in int. The
  // longest result, "-2147483648", fits the buffer with its terminator.
  const long long value = level;
  std::snprintf(text, sizeof text, "%s%04lld", value < 0 ? "-" : "", value < 0 ? -value : value);
  return text;
}

std::string LowerName(BasicGameProgressionAction action) {
  std::string name = BasicGameProgressionActionName(action);
  // The cast to unsigned char matters: tolower is undefined for negative char values other than
  // EOF.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::optional<double> Milliseconds(std::optional<int64_t> duration) {
  return duration ? std::optional<double>(static_cast<double>(*duration)) : std::nullopt;
}

}  // namespace

void OrvaneSDK::Tracking::TrackLevelStart(int levelID, const std::string& levelName, const std::string& currentProgress) {
  // The start index is recorded before any event goes out, and only for starts; complete and fail
  // leave it alone.
  SetLastLevelStartIndexReceived(levelID);
  TrackProgress(BasicGameProgressionAction::Start, levelID, levelName, currentProgress);
  if (OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance()) {
    sdk->LoadInterstitialAd();
    sdk->LoadRewardedVideoAd();
  }
}

void OrvaneSDK::Tracking::TrackLevelComplete(int levelID, const std::string& levelName,
                                             const std::string& currentProgress) {
  TrackProgress(BasicGameProgressionAction::Complete, levelID, levelName, currentProgress);
}

void OrvaneSDK::Tracking::TrackLevelFail(int levelID, const std::string& levelName, const std::string& currentProgress) {
  TrackProgress(BasicGameProgressionAction::Fail, levelID, levelName, currentProgress);
}

void OrvaneSDK::Tracking::TrackProgress(BasicGameProgressionAction action, int levelID, const std::string& levelName,
                                        const std::string& currentProgress) {
  // Level 7 becomes "level_0007" here. Empty level names and progress texts count as not given and
  // are not set on the event.
  OrvaneMainProgressionEvent event(LowerName(action), "level_" + FourDigits(levelID));
  if (!levelName.empty()) event.SetLevel(levelName);
  if (!currentProgress.empty()) event.SetPlayerProgress(currentProgress);
  if (OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance())
    tracker->LogMainGameProgressionEvent(action, &event);

  if (IFirebaseManager* firebase = SdkModules::Firebase()) {
    firebase->LogLevelProgressionEvent(action, FourDigits(levelID));
    // This event name carries the plain number, so level 7 gives "Level_7_Complete" and not the
    // padded "0007" used just above.
    if (action == BasicGameProgressionAction::Complete)
      firebase->LogLevelCompleteEventForUA("Level_" + std::to_string(levelID) + "_Complete");
  }
  LogFacebookAppEvent(BasicGameProgressionActionName(action), levelID);

  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  if (sdk && sdk->HasActiveTestGroupSettings() && sdk->ActiveTestGroupSettings().shouldCheckInternetOnLevelEvents)
    InternetConnectionChecker::CheckInternetConnection();
}

void OrvaneSDK::Tracking::TrackCustomProgression(const OrvaneCustomProgressionEvent& event,
                                                 std::optional<int64_t> duration) {
  if (OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance())
    tracker->LogCustomProgressionEvent(&event, Milliseconds(duration));
}

void OrvaneSDK::Tracking::TrackEvent(const std::string& eventName) { TrackEvent(eventName, {}, std::nullopt); }

void OrvaneSDK::Tracking::TrackEvent(const std::string& eventName, const TrackingDimensions& dimensions,
                                     std::optional<int64_t> duration) {
  if (OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance())
    tracker->LogEvent(eventName, dimensions, Milliseconds(duration));
}

void OrvaneSDK::Tracking::TrackEvent(const OrvaneCustomInGameEvent* event, std::optional<int64_t> duration) {
  // An event without a name is dropped here, before its dimensions are read.
  if (!event || event->EventName.empty()) return;
  TrackEvent(event->EventName, event->GetDimensions(), duration);
}

void OrvaneSDK::Tracking::LogFacebookAppEvent(const std::string& progress, int level) {
  namespace fb = engine::vendors::facebook;
  if (level < 1 || level > 100 || !fb::FB::IsInitialized()) return;
  // Levels 1 to 5 are all logged, then only multiples of ten up to 100: 6 to 9 are skipped, 10
  // passes, 15 is skipped. That makes at most 15 different levels for each progress name.
  if (level >= 6 && level % 10 != 0) return;
  fb::FB::LogAppEvent("Level_" + std::to_string(level) + "_" + progress);
}

}  // namespace Orvane
