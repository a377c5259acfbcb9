/*
 * Turns vendor settings into one AdBehaviour value, joining the caller's prefix to each field
 * name, so "admob.banner" reads "admob.banner.noFill". The result keeps no link to the
 * configuration: a caller that captures it goes on using the answers as they stood at the request.
 */
#include "engine/vendors/ad_network/ad_behaviour.h"

#include "engine/platform/log.h"
#include "engine/platform/network.h"
#include "engine/vendors/vendor_config.h"

namespace engine::vendors {
namespace {

constexpr int kMaxRevenueMicros = 100'000'000;  // $100 for one impression is beyond any real ad

// The match is exact and case-sensitive. A misspelt word costs a warning, not the request, and the
// prefix in the message tells which format's setting to correct.
AdBehaviour::Reward ParseReward(const std::string& prefix, const std::string& text) {
  if (text == "beforeClose") return AdBehaviour::Reward::BeforeClose;
  if (text == "afterClose") return AdBehaviour::Reward::AfterClose;
  if (text == "never") return AdBehaviour::Reward::Never;
  Log::Warn("vendor settings: " + prefix + ".reward is \"" + text +
            "\", not beforeClose, afterClose or never; using beforeClose");
  return AdBehaviour::Reward::BeforeClose;
}

}  // namespace

AdBehaviour AdBehaviour::Read(const std::string& prefix) {
  const VendorConfig& config = VendorConfig::Instance();
  AdBehaviour b;
  b.fillDelaySeconds = config.Seconds(prefix + ".fillDelaySeconds", b.fillDelaySeconds);
  b.loadFailure = config.String(prefix + ".loadFailure", "");
  b.noFill = config.Bool(prefix + ".noFill", false);
  b.showFailure = config.String(prefix + ".showFailure", "");
  b.adSeconds = config.Seconds(prefix + ".adSeconds", b.adSeconds);
  b.autoClose = config.Bool(prefix + ".autoClose", false);
  b.reward = ParseReward(prefix, config.String(prefix + ".reward", "beforeClose"));
  b.revenueMicros = config.Int(prefix + ".revenueMicros", 0, 0, kMaxRevenueMicros);
  b.currency = config.String(prefix + ".currency", b.currency);
  b.precision = config.String(prefix + ".precision", "");
  // Sampled with the settings, so a request made offline still fails if the connection returns
  // during its delay.
  b.offline = Network::forcedOffline();
  return b;
}

}  // namespace engine::vendors
