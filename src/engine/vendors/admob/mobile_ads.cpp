/*
 * Serves the ad SDK's start-up and banner sizing calls from the vendor settings and the banner
 * strip's screen measurements. Start-up is just a delayed callback, and no state records that it
 * has happened.
 */
#include "engine/vendors/admob/mobile_ads.h"

#include <cmath>

#include "engine/platform/log.h"
#include "engine/vendors/ad_network/banner_strip.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::admob {

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  // The cast drops the fraction, so a computed height of 50.9 points becomes 50, whereas FullWidth
  // rounds to the nearest point.
  return {width, static_cast<int>(AdaptiveBannerHeightPoints(static_cast<float>(width)))};
}

int AdSize::FullWidth() { return static_cast<int>(std::lround(ScreenWidthPoints())); }

void MobileAds::Initialize(std::function<void()> onInitialized) {
  const double delay = VendorConfig::Instance().Seconds("admob.initDelaySeconds", 0.5);
  VendorDeliveries::After(delay, [done = std::move(onInitialized)] {
    Log::Info("admob: Mobile Ads initialised");
    if (done) done();
  });
}

void MobileAds::SetTestDeviceIds(std::vector<std::string> ids) {
  Log::Info("admob: " + std::to_string(ids.size()) + " test device(s) registered");
}

}  // namespace engine::vendors::admob
