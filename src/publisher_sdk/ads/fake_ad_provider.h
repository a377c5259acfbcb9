#pragma once

#include <string>

#include "engine/core/object.h"
#include "publisher_sdk/ads/ad_provider_base.h"

namespace engine {
class GameObject;
}

namespace Orvane {

// A provider without a network, for development: every enabled type is always available, and
// an interstitial or rewarded show draws a full-screen stand-in with a green "Success" and a
// red "Failure" button. The SDK's start-up does not register it.
class FakeAdProvider : public AdProviderBase {
 public:
  static constexpr const char* ProviderName = "FakeAdProvider";
  static constexpr const char* CanvasName = "FakeAdCanvas";
  static constexpr int CanvasSortingOrder = 32767;


  bool IsAdAvailable(AdType type) const override;
  void Init(bool isAdQualitySDKEnabled) override;
  void LoadAd(AdType) override {}
  std::string GetProviderName() const override { return ProviderName; }
  // Banners are not simulated: nothing to disable or hide.
  void DisableBanners() override {}
  void HideBanners() override {}

 protected:
  void ShowType(AdType type, const std::string& placementName) override;

 private:
  void OpenFakeAd(AdType type, const std::string& placementName);
  void OnSuccess(AdType type, const std::string& placementName);
  void OnFailure(AdType type, const std::string& placementName);
  void CloseFakeAd();

  engine::Ref<engine::GameObject> fakeVideoAdCanvas;
};

}  // namespace Orvane
