/*
 * Stands in for an ad provider without running any ads: a test sets what the queries answer, and
 * calls are counted or stored for it to read. Nothing happens by itself; a load does not make an
 * ad available and a show does not finish, so the test fills the sets, emits the events and runs
 * the stored callbacks.
 */
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/scene/component.h"
#include "publisher_sdk/ads/ad_types.h"

namespace Orvane::testing {

// A provider whose answers a test sets and whose calls it reads; it keeps the callbacks of the
// last show the way real providers do.
class TestAdProvider : public engine::Component, public IAdProvider {
 public:
  explicit TestAdProvider(std::string name) : name_(std::move(name)) {}

  engine::CallbackList<const AdEventInfo&>& OnAdEvent() override { return events_; }
  bool IsBannerEnabled() const override { return enabled.count(AdType::Banner) > 0; }
  bool IsInterstitialEnabled() const override { return enabled.count(AdType::Interstitial) > 0; }
  bool IsRewardedVideoEnabled() const override { return enabled.count(AdType::RewardedVideo) > 0; }
  // True from the first Init on; the count also lets a test notice a repeated Init.
  bool IsInitialized() const override { return initCalls > 0; }
  bool HasFallBackProvider() const override { return hasFallback; }
  void SetHasFallbackProvider(bool value) override { hasFallback = value; }
  bool IsAdAvailable(AdType type) const override { return available.count(type) > 0; }
  void SetAdTypeEnabled(AdType type, bool on) override {
    if (on) enabled.insert(type);
    else enabled.erase(type);
  }
  void Init(bool) override { ++initCalls; }
  void LoadAd(AdType type) override { loads.push_back(type); }
  // An empty callback leaves the one from an earlier show in place, so success and failure may
  // come from different calls. Neither is run here.
  void ShowAd(AdType type, const std::string& placement, Action onSuccess, AdErrorAction onFailure) override {
    shows.push_back({type, placement});
    if (onSuccess) success = std::move(onSuccess);
    if (onFailure) failure = std::move(onFailure);
  }
  std::string GetProviderName() const override { return name_; }
  void DisableBanners() override { ++bannerDisables; }
  void HideBanners() override { ++bannerHides; }
  void SetAttributionData(const UserAttributionData&) override { ++attributionCalls; }

  // Stamps the event with this provider's name; the overload below sends the info exactly as
  // given.
  void Emit(AdType type, AdEvent event, std::string placement = "") {
    AdEventInfo info(type, event);
    info.providerName = name_;
    info.placementName = std::move(placement);
    Emit(info);
  }
  void Emit(const AdEventInfo& info) { events_.Invoke(info); }

  // Independent sets: a type can be available while disabled, and turning one on twice still takes
  // a single erase to turn off.
  std::set<AdType> enabled, available;
  bool hasFallback = false;
  int initCalls = 0, bannerDisables = 0, bannerHides = 0, attributionCalls = 0;
  std::vector<AdType> loads;
  std::vector<std::pair<AdType, std::string>> shows;
  Action success;
  AdErrorAction failure;

 private:
  std::string name_;
  engine::CallbackList<const AdEventInfo&> events_;
};

}  // namespace Orvane::testing
