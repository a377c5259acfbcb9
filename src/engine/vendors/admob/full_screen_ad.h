#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/vendors/ad_network/ad_behaviour.h"
#include "engine/vendors/admob/ad_value.h"
#include "engine/vendors/admob/mobile_ads.h"

namespace engine::vendors {
class AdOverlay;
}

namespace engine::vendors::admob {

// A loaded interstitial, rewarded or app-open ad. It can be shown once; showing opens the ad
// overlay, reports the impression's revenue (OnAdPaid) and ends in OnAdFullScreenContentClosed
// when the player closes it, or in OnAdFullScreenContentFailed when "showFailure" is set.
// Destroy() silences it.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  bool CanShowAd() const { return !used_ && !destroyed_; }
  void Destroy() { destroyed_ = true; }

  CallbackList<const AdValue&> OnAdPaid;
  CallbackList<> OnAdFullScreenContentClosed;
  CallbackList<const AdError&> OnAdFullScreenContentFailed;

 protected:
  // format: the settings key ("interstitial", "rewarded", "appOpen"); title: what the overlay shows.
  FullScreenAd(std::string adUnitId, std::string format, std::string title);

  // Loads an ad of type T after the format's fill delay; the callback gets the ad, or null with
  // an error, or null without one.
  template <class T>
  static void LoadFormat(const std::string& adUnitId, const std::string& format,
                         std::function<void(std::shared_ptr<T>, const LoadAdError*)> callback);

  // Shows the ad; a rewarded ad's onReward hears the reward when the settings grant it.
  void Present(bool rewarded, std::function<void(const Reward&)> onReward);

 private:
  static void AnswerLoad(const std::string& format, const AdBehaviour& behaviour,
                         std::function<void(const LoadAdError*)> onFailure, std::function<void()> onFill);

  std::string adUnitId_, format_, title_;
  bool used_ = false;
  bool destroyed_ = false;
};

template <class T>
void FullScreenAd::LoadFormat(const std::string& adUnitId, const std::string& format,
                              std::function<void(std::shared_ptr<T>, const LoadAdError*)> callback) {
  AnswerLoad(
      format, AdBehaviour::Read("admob." + format),
      [callback](const LoadAdError* error) { callback(nullptr, error); },
      [callback, adUnitId] { callback(std::shared_ptr<T>(new T(adUnitId)), nullptr); });
}

class InterstitialAd : public FullScreenAd {
 public:
  static void Load(const std::string& adUnitId, const AdRequest&,
                   std::function<void(std::shared_ptr<InterstitialAd>, const LoadAdError*)> callback) {
    LoadFormat<InterstitialAd>(adUnitId, "interstitial", std::move(callback));
  }
  void Show() { Present(false, nullptr); }

 private:
  friend class FullScreenAd;
  explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), "interstitial", "Interstitial") {}
};

class RewardedAd : public FullScreenAd {
 public:
  static void Load(const std::string& adUnitId, const AdRequest&,
                   std::function<void(std::shared_ptr<RewardedAd>, const LoadAdError*)> callback) {
    LoadFormat<RewardedAd>(adUnitId, "rewarded", std::move(callback));
  }
  void Show(std::function<void(const Reward&)> onUserEarnedReward) { Present(true, std::move(onUserEarnedReward)); }

 private:
  friend class FullScreenAd;
  explicit RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), "rewarded", "Rewarded video") {}
};

class AppOpenAd : public FullScreenAd {
 public:
  static void Load(const std::string& adUnitId, const AdRequest&,
                   std::function<void(std::shared_ptr<AppOpenAd>, const LoadAdError*)> callback) {
    LoadFormat<AppOpenAd>(adUnitId, "appOpen", std::move(callback));
  }
  void Show() { Present(false, nullptr); }

 private:
  friend class FullScreenAd;
  explicit AppOpenAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), "appOpen", "App open") {}
};

// The paid value of one impression of a format, from its settings.
AdValue RevenueOf(const AdBehaviour& behaviour);

}  // namespace engine::vendors::admob
