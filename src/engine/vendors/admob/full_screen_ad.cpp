/*
 * Holds what the full-screen formats share: delivering a load's answer, and presenting the ad
 * through an AdOverlay whose callbacks become the ad's events. The callbacks hold weak pointers,
 * so an ad that is gone or destroyed receives no event and grants no reward.
 */
#include "engine/vendors/admob/full_screen_ad.h"

#include "engine/vendors/ad_network/ad_overlay.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::admob {
namespace {

AdValue::PrecisionType ParsePrecision(const std::string& text) {
  if (text == "Estimated") return AdValue::PrecisionType::Estimated;
  if (text == "PublisherProvided") return AdValue::PrecisionType::PublisherProvided;
  if (text == "Precise") return AdValue::PrecisionType::Precise;
  return AdValue::PrecisionType::Unknown;
}

}  // namespace

AdValue RevenueOf(const AdBehaviour& behaviour) {
  return {ParsePrecision(behaviour.precision), behaviour.revenueMicros, behaviour.currency};
}

FullScreenAd::FullScreenAd(std::string adUnitId, std::string format, std::string title)
    : adUnitId_(std::move(adUnitId)), format_(std::move(format)), title_(std::move(title)) {}

// Offline outranks a configured failure, which outranks noFill. onFailure gets a null pointer for
// noFill, so it must check before reading; otherwise the error is a local that lives only for the
// call.
void FullScreenAd::AnswerLoad(const std::string& format, const AdBehaviour& behaviour,
                              std::function<void(const LoadAdError*)> onFailure, std::function<void()> onFill) {
  VendorDeliveries::After(behaviour.fillDelaySeconds, [format, behaviour, onFailure, onFill] {
    if (behaviour.offline) {
      const LoadAdError error{kNetworkError, kNoConnectionMessage};
      onFailure(&error);
    } else if (!behaviour.loadFailure.empty()) {
      const LoadAdError error{kNoFill, behaviour.loadFailure};
      onFailure(&error);
    } else if (behaviour.noFill) {
      onFailure(nullptr);
    } else {
      onFill();
    }
  });
}

void FullScreenAd::Present(bool rewarded, std::function<void(const Reward&)> onReward) {
  const AdBehaviour behaviour = AdBehaviour::Read("admob." + format_);
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  if (!CanShowAd() || !behaviour.showFailure.empty()) {
    // An ad that can't be shown reports that, even when a showFailure is configured. The text is
    // chosen before used_ changes, and a failed show uses the ad up too.
    const AdError error{kInternalError, CanShowAd() ? behaviour.showFailure : "The ad has already been shown."};
    used_ = true;
    VendorDeliveries::After(0, [weak, error] {
      if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFullScreenContentFailed.Invoke(error);
    });
    return;
  }
  used_ = true;
  AdOverlay* overlay = AdOverlay::Open({"AdMob", title_, adUnitId_, behaviour.adSeconds, rewarded, behaviour.autoClose});
  const Reward reward;
  auto grant = [weak, reward, onReward] {
    if (auto self = weak.lock(); self && !self->destroyed_ && onReward) onReward(reward);
  };
  // With BeforeClose the reward comes as the countdown ends, while the overlay is still open. With
  // Never, neither callback grants anything.
  if (rewarded && behaviour.reward == AdBehaviour::Reward::BeforeClose) overlay->onCountdownFinished = grant;
  overlay->onClosed = [weak, grant, rewarded, after = behaviour.reward == AdBehaviour::Reward::AfterClose](bool finished) {
    if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFullScreenContentClosed.Invoke();
    // The closed event goes first, and grant locks the pointer again because that handler may have
    // destroyed the ad. Closing before the countdown ends earns nothing.
    if (rewarded && after && finished) grant();
  };
  const AdValue paid = RevenueOf(behaviour);
  // Revenue is queued as soon as the ad opens, so it depends on neither the countdown nor the
  // closing.
  VendorDeliveries::After(0, [weak, paid] {
    if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdPaid.Invoke(paid);
  });
}

}  // namespace engine::vendors::admob
