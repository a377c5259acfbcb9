#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::vendors::admob {

// The Google Mobile Ads SDK as this program reaches it. Every answer arrives later, on the main
// thread (the stand-in raises all its events there), with the timings and outcomes of the vendor
// settings "admob.*" (assets/vendors/admob.json, vendors.json over it).

struct AdRequest {};

// A failed load or show; loads can also answer with neither an ad nor an error.
struct AdError {
  int code = 0;
  std::string message;
  const std::string& GetMessage() const { return message; }
};
using LoadAdError = AdError;
// The error codes the vendor's loads answer with.
inline constexpr int kInternalError = 0;
inline constexpr int kNetworkError = 2;
inline constexpr int kNoFill = 3;
// What a load without a connection answers (code 2, the network error).
inline constexpr const char* kNoConnectionMessage = "Network error.";

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

enum class AdPosition { Top, Bottom };

// A banner size in density-independent points.
struct AdSize {
  int width = 320;
  int height = 50;
  // An anchored adaptive banner for the given width (points) in the current orientation.
  static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
  // Full screen width in points, what adaptive banners are usually given.
  static int FullWidth();
};

class MobileAds {
 public:
  // Calls back once the SDK is ready ("admob.initDelaySeconds").
  static void Initialize(std::function<void()> onInitialized);
  // Devices that get test ads; the stand-in serves every device alike and only logs them.
  static void SetTestDeviceIds(std::vector<std::string> ids);
};

}  // namespace engine::vendors::admob
