#pragma once

namespace Orvane {

struct SdkModules;

// The ad providers the SDK object adds after consent: ironSource, then AdMob.
void InstallAdsModule(SdkModules& modules);

}  // namespace Orvane
