/*
 * Holds the event lists through which the agent reports to its subscribers, with the payloads they
 * carry. Full-screen formats report a failed load and a failed show through separate events, and
 * arguments passed by reference should be copied by a handler that keeps them.
 */
#pragma once

#include <string>

#include "engine/core/callback_list.h"
#include "engine/vendors/ironsource/impression_data.h"

namespace engine::vendors::ironsource {

struct IronSourceError {
  int code = 0;
  std::string description;
  const std::string& getDescription() const { return description; }
};

// The reward of a rewarded video placement.
struct IronSourcePlacement {
  // Comes first so that a placement can be built from its name alone, which then grants 1
  // "Reward".
  std::string placementName;
  std::string rewardName = "Reward";
  int rewardAmount = 1;
};

// What LevelPlay raises, grouped as its SDK groups them. All are raised on the main thread.
struct IronSourceEvents {
  CallbackList<> onSdkInitializationCompletedEvent;
  CallbackList<const ImpressionData&> onImpressionDataReadyEvent;
};

struct IronSourceBannerEvents {
  CallbackList<const AdInfo&> onAdLoadedEvent;
  CallbackList<const IronSourceError&> onAdLoadFailedEvent;
  CallbackList<const AdInfo&> onAdClickedEvent;
};

struct IronSourceInterstitialEvents {
  CallbackList<const AdInfo&> onAdReadyEvent;
  CallbackList<const IronSourceError&> onAdLoadFailedEvent;
  CallbackList<const IronSourceError&, const AdInfo&> onAdShowFailedEvent;
  CallbackList<const AdInfo&> onAdClosedEvent;
};

struct IronSourceRewardedVideoEvents {
  CallbackList<const AdInfo&> onAdAvailableEvent;
  // Rewarded videos report a failed load without an error, unlike the other formats.
  CallbackList<> onAdUnavailableEvent;
  CallbackList<const IronSourcePlacement&, const AdInfo&> onAdRewardedEvent;
  CallbackList<const IronSourceError&, const AdInfo&> onAdShowFailedEvent;
  CallbackList<const AdInfo&> onAdClosedEvent;
};

}  // namespace engine::vendors::ironsource
