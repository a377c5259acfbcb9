/*
 * Holds the state and callback handling that concrete providers share. ShowAd stores the callbacks
 * of a type and passes control to the subclass's ShowType; the subclass then reports events and
 * ends the show through CallSuccess, CallFailure or FailShow.
 */
#include "publisher_sdk/ads/ad_provider_base.h"

#include <utility>

namespace Orvane {

void AdProviderBase::SetAdTypeEnabled(AdType type, bool enabled) {
  switch (type) {
    case AdType::Banner: _isBannerEnabled = enabled; return;
    case AdType::Interstitial: _isInterstitialEnabled = enabled; return;
    case AdType::RewardedVideo: _isRewardedVideoEnabled = enabled; return;
    case AdType::AppOpen: _isAppOpenEnabled = enabled; return;
    // Types without a switch are ignored here and read as disabled in IsTypeEnabled.
    default: return;
  }
}

bool AdProviderBase::IsTypeEnabled(AdType type) const {
  switch (type) {
    case AdType::Banner: return _isBannerEnabled;
    case AdType::Interstitial: return _isInterstitialEnabled;
    case AdType::RewardedVideo: return _isRewardedVideoEnabled;
    case AdType::AppOpen: return _isAppOpenEnabled;
    default: return false;
  }
}

void AdProviderBase::ShowAd(AdType type, const std::string& placementName, Action onSuccess, AdErrorAction onFailure) {
  ShowCallbacks& callbacks = showCallbacks[type];
  if (onSuccess) callbacks.onSuccessCallback = std::move(onSuccess);
  if (onFailure) callbacks.onFailureCallback = std::move(onFailure);
  // The callbacks are stored first because ShowType may finish or fail before it returns.
  ShowType(type, placementName);
}

void AdProviderBase::Log(const std::string& message, AdLogType type) const {
  OrvaneLogger::Log(GetProviderName(), message, type);
}

void AdProviderBase::Report(AdEventInfo info) {
  if (_onAdEvent.empty()) return;
  // The name is set here for both overloads, overwriting whatever the caller filled in.
  info.providerName = GetProviderName();
  _onAdEvent.Invoke(info);
}

void AdProviderBase::Report(AdType type, AdEvent event, const std::string& placementName, std::optional<AdError> error) {
  AdEventInfo info(type, event);
  info.placementName = placementName;
  info.adError = std::move(error);
  Report(std::move(info));
}

void AdProviderBase::CallSuccess(AdType type) {
  // Emptying the slot before the call lets the callback request another show of the same type;
  // clearing it afterwards would erase the new callback.
  if (Action callback = std::exchange(showCallbacks[type].onSuccessCallback, nullptr)) callback();
}

void AdProviderBase::CallFailure(AdType type, const AdError& error) {
  if (AdErrorAction callback = std::exchange(showCallbacks[type].onFailureCallback, nullptr)) callback(error);
}

void AdProviderBase::FailShow(AdType type, const AdError& error) {
  if (!_hasFallBackProvider) CallFailure(type, error);
}

}  // namespace Orvane
