#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {
namespace {

// Integer division of a by b rounded to the nearest, halves to even or away from zero.
int64_t DivideHalfEven(int64_t a, int64_t b) {
  int64_t q = a / b, r = a % b;
  const int64_t twice = 2 * (r < 0 ? -r : r);
  if (twice > b || (twice == b && q % 2 != 0)) q += a < 0 ? -1 : 1;
  return q;
}
int64_t DivideHalfAway(int64_t a, int64_t b) {
  int64_t q = a / b, r = a % b;
  if (2 * (r < 0 ? -r : r) >= b) q += a < 0 ? -1 : 1;
  return q;
}

// Whether the shortest general form of r is in the e-05 range, as a printed revenue would be.
bool PrintsInMinusFive(double r) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, r, std::chars_format::general);
  if (ec != std::errc()) return false;
  const std::string_view printed(text, end - text);
  return printed.ends_with("e-05") || printed.ends_with("E-05");
}

}  // namespace

double OrvaneSDKBehaviour::FixDouble(std::optional<double> revenue) {
  const double r = revenue.value_or(0);
  if (!PrintsInMinusFive(r)) return r;
  // At most six decimals (rounded half away from zero), then five (half to even); lift what is
  // below 0.00005 by 0.00005; then four decimals, half away from zero.
  const int64_t micro = std::llround(r * 1e6);
  int64_t tenMicro = DivideHalfEven(micro, 10);
  if (tenMicro < 5) tenMicro += 5;
  return static_cast<double>(DivideHalfAway(tenMicro, 10)) / 1e4;
}

void OrvaneSDKBehaviour::HandleImpressionData(const AdEventInfo* info) {
  if (!info) return;
  if (info->ironsourceImpressionData) {
    const double revenue = FixDouble(info->ironsourceImpressionData->revenue);
    if (IFirebaseManager* firebase = SdkModules::Firebase())
      firebase->LogAdImpressionEventForIronsource(*info->ironsourceImpressionData, revenue);
    return;
  }
  if (info->admobImpressionData)
    if (OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance()) tracker->ForwardAdmobRevenueToJustTrack(info);
}

}  // namespace Orvane
