/*
 * Turns game moments into SDK tracking calls and mirrors them as coloured debug log lines. The
 * three progress methods call the SDK's level tracking with the caller's level. The other moments
 * go through TrackEvent, directly or by way of LevelEvent, and then through Diagnose for the log.
 * Nothing is stored here: the level and the test group are looked up again at each use, so an
 * event reflects the state at the moment it is sent.
 */
#include "core/analytics_helper.h"

#include "core/data_manager.h"
#include "core/start_up/test_groups_handler.h"
#include "engine/platform/log.h"
#include "publisher_sdk/orvane_sdk.h"

namespace Pelko::Runtime {
namespace {

// Level 0 stands for "no DataManager yet", so an event sent early still has a category.
std::string CurrentLevel() {
  const DataManager* data = DataManager::Instance();
  return std::to_string(data ? data->GetLevel() : 0);
}

// The group the splash screen settled on; the SDK's before there is a handler.
std::string TestGroup() {
  // The handler's group can differ from the SDK's index, so events that must match what the player
  // was given ask here.
  TestGroupsHandler* groups = TestGroupsHandler::Instance();
  return std::to_string(groups ? groups->GetTestGroupID() : Orvane::OrvaneSDK::ActiveTestGroupIndex());
}

// Writes the log only and sends nothing. Title "Shelf Purchase", category "7" and element "Dairy"
// log as "Shelf Purchase Event: Category: Level-7 --Element: Dairy"; an empty element drops the
// last part.
void Diagnose(const std::string& title, const std::string& category, const std::string& element = "") {
  std::string line = "<color=yellow> " + title + " Event: Category: Level-" + category;
  if (!element.empty()) line += " --Element: " + element;
  engine::Log::Debug(line + "</color>");
}

// For events that say nothing beyond the level: the two empty strings make TrackEvent leave out
// element and action.
void LevelEvent(const std::string& element) { AnalyticsHelper::TrackEvent(element, CurrentLevel(), "", ""); }

}  // namespace

void AnalyticsHelper::SendLevelStartedEvent(int level) {
  // The level comes from the caller and not from CurrentLevel, so it is the caller who decides
  // which level a start, fail or completion counts for.
  Orvane::OrvaneSDK::Tracking::TrackLevelStart(level);
  engine::Log::Debug("<color=yellow>Progress Event: </color><color=blue>Start Level " + std::to_string(level) + "</color>");
}

void AnalyticsHelper::SendLevelFailedEvent(int level) {
  Orvane::OrvaneSDK::Tracking::TrackLevelFail(level);
  engine::Log::Debug("<color=yellow>Progress Event: </color><color=red>Fail Level " + std::to_string(level) + "</color>");
}

void AnalyticsHelper::SendLevelCompletedEvent(int level) {
  Orvane::OrvaneSDK::Tracking::TrackLevelComplete(level);
  engine::Log::Debug("<color=yellow>Progress Event: </color><color=green>Success Level " + std::to_string(level) +
                     "</color>");
}

void AnalyticsHelper::TrackEvent(const std::string& eventName, const std::string& category,
                                 const std::string& element, const std::string& action) {
  // Dimensions are appended in a fixed order, and an empty one is left out instead of being sent
  // as an empty value. For example, category "7", element "" and action "skipped" send two pairs,
  // category and action.
  Orvane::TrackingDimensions dimensions;
  if (!category.empty()) dimensions.emplace_back("category", category);
  if (!element.empty()) dimensions.emplace_back("element", element);
  if (!action.empty()) dimensions.emplace_back("action", action);
  Orvane::OrvaneSDK::Tracking::TrackEvent(eventName, dimensions);
}

void AnalyticsHelper::SendRewardedEvent(const std::string& placementName) {
  TrackEvent("RewardedWatched", CurrentLevel(), placementName, "");
  Diagnose("Rewarded Watched", CurrentLevel(), placementName);
}

void AnalyticsHelper::SendCommutersFailEvent(const std::string& reason) {
  TrackEvent("CommutersFail", CurrentLevel(), reason, "");
  Diagnose("Commuters Fail", CurrentLevel(), reason);
}

void AnalyticsHelper::SendMetaStoreButtonClick() {
  LevelEvent("MetaStoreButtonClick");
  Diagnose("Meta Store Button", CurrentLevel());
}

void AnalyticsHelper::ShoppingCartButtonClick() {
  LevelEvent("ShoppingCartButtonClick");
  Diagnose("Shopping Cart Button", CurrentLevel());
}

void AnalyticsHelper::SendShelfPurchaseEvent(const std::string& shelfName) {
  TrackEvent("Meta_ShelfPurchased", CurrentLevel(), shelfName, "");
  Diagnose("Shelf Purchase", CurrentLevel(), shelfName);
}

void AnalyticsHelper::SendShelfMiniGameStartEvent(bool isFree) {
  // Tells a start that cost nothing from one earned by an ad; the same word goes to the SDK and
  // the log.
  const std::string element = isFree ? "Free" : "Rewarded";
  TrackEvent("Meta_ShelfMiniGameStart", CurrentLevel(), element, "");
  Diagnose("Shelf Mini Game Start", CurrentLevel(), element);
}

void AnalyticsHelper::SendShelfMiniGameCompleted() {
  LevelEvent("Meta_ShelfMiniGameCompleted");
  Diagnose("Shelf Mini Game Completed", CurrentLevel());
}

void AnalyticsHelper::SendRewardedWatchedMetaEvent(const std::string& placementName) {
  TrackEvent("Meta_RewardedWatched", CurrentLevel(), placementName, "");
  Diagnose("Meta Rewarded Watched", CurrentLevel(), placementName);
}

// The play time goes to the log only.
void AnalyticsHelper::SendMetaStorePlayTimeEvent(float gameplayTimer, int enterCount, const std::string& reason) {
  // The element is the enter count and the action is the reason. std::to_string prints a float
  // with six decimals, so 12.5 is logged as "12.500000 s".
  TrackEvent("MetaStorePlayTime", CurrentLevel(), std::to_string(enterCount), reason);
  Diagnose("Meta Store Play Time " + std::to_string(gameplayTimer) + " s", CurrentLevel(), std::to_string(enterCount));
}

void AnalyticsHelper::SendInterstitialAdShownEvent() {
  LevelEvent("Meta_InterstitialAdShown");
  Diagnose("Meta Interstitial Shown", CurrentLevel());
}

void AnalyticsHelper::SendIdCheckEvent(bool isSucceed) {
  const std::string element = isSucceed ? "Success" : "Fail";
  TrackEvent("IDCheckButtonClick", CurrentLevel(), element, "");
  Diagnose("ID Check", CurrentLevel(), element);
}

void AnalyticsHelper::SendMiniGameSkipEvent() {
  TrackEvent("MiniGameSkipped", CurrentLevel(), std::to_string(Orvane::OrvaneSDK::ActiveTestGroupIndex()), "skipped");
  Diagnose("Mini Game Skip", CurrentLevel());
}

void AnalyticsHelper::SendSkinSelectEvent(const std::string& skinGender, const std::string& skinColor) {
  // The category here is the skin, gender and colour joined by an underscore, in place of the
  // level the other events put there. The element is the test group, so choices can be compared
  // between groups.
  TrackEvent("Skin_Selected", skinGender + "_" + skinColor, TestGroup(), "Selected");
  Diagnose("Skin Select", skinGender + "_" + skinColor);
}

void AnalyticsHelper::SendMiniGameCompleteEvent() {
  // Carries the level as category and the test group as element, so completions can be split by
  // both.
  TrackEvent("MiniGame_Completed", CurrentLevel(), TestGroup(), "Completed");
  Diagnose("Mini Game Complete", CurrentLevel());
}

}  // namespace Pelko::Runtime
