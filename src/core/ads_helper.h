#pragma once

#include <functional>
#include <string>

#include "engine/core/callback_list.h"
#include "publisher_sdk/ads/ad_types.h"

namespace Pelko::Runtime {

// The game's ads: interstitials and rewarded videos by placement, with start and stop
// notifications (the meta store pauses its break timer while an ad runs).
class AdsHelper {
 public:
  using Action = std::function<void()>;
  using ErrorAction = std::function<void(const Orvane::AdError&)>;

  static inline engine::CallbackList<> OnAdStart;  // before every request
  static inline engine::CallbackList<> OnAdStop;   // after the request's callback ran

  // An interstitial at "Default". False when it was refused at once (cooldown, none loaded, an
  // ad on screen); true when it is being shown. onShown runs only once the ad has really been
  // shown, so a counter of shown ads ("custom_inter") belongs there, not after the true.
  static bool ShowInterstitial(Action onShown = {});
  static void ShowInterstitial(const std::string& placementName, Action successCallback, ErrorAction failureCallback);
  static bool IsInterstitialReady();
  static void ShowRewardedVideo(const std::string& placementName, Action successCallback, ErrorAction failureCallback);
  // A successful video sends "RewardedWatched" before onFinishCallback.
  static void TriggerRewardedAd(const std::string& placement, Action onFinishCallback, Action onFail);
  static bool IsRewardedAdReady();
};

}  // namespace Pelko::Runtime
