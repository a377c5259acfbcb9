/*
 * Declares a stateless set of static senders, callable without an instance. The three level
 * methods take the level as an argument, while most of the others look it up themselves when
 * called.
 */
#pragma once

#include <string>

namespace Pelko::Runtime {

// Game moments as SDK tracking calls, with the dimensions "category", "element" and "action"
// (each only when non-empty); "level" is the player's current level.
class AnalyticsHelper {
 public:
  static void SendLevelStartedEvent(int level);
  static void SendLevelFailedEvent(int level);
  static void SendLevelCompletedEvent(int level);
  // The general form behind the named events below; call it directly for an event that has no
  // method of its own. It writes no log line.
  static void TrackEvent(const std::string& eventName, const std::string& category, const std::string& element,
                         const std::string& action);

  static void SendRewardedEvent(const std::string& placementName);
  static void SendCommutersFailEvent(const std::string& reason);
  static void SendMetaStoreButtonClick();
  static void ShoppingCartButtonClick();
  static void SendShelfPurchaseEvent(const std::string& shelfName);
  static void SendShelfMiniGameStartEvent(bool isFree);
  static void SendShelfMiniGameCompleted();
  static void SendRewardedWatchedMetaEvent(const std::string& placementName);
  // gameplayTimer is in seconds; enterCount becomes the element and reason the action.
  static void SendMetaStorePlayTimeEvent(float gameplayTimer, int enterCount, const std::string& reason);
  static void SendInterstitialAdShownEvent();
  static void SendIdCheckEvent(bool isSucceed);
  static void SendMiniGameSkipEvent();
  // The two strings are joined as gender_color to form the category, so this event carries no
  // level.
  static void SendSkinSelectEvent(const std::string& skinGender, const std::string& skinColor);
  static void SendMiniGameCompleteEvent();
};

}  // namespace Pelko::Runtime
