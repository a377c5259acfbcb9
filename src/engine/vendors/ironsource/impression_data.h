#pragma once

#include <optional>
#include <string>

namespace engine::vendors::ironsource {

// One impression with its revenue, raised by LevelPlay after an ad was seen.
struct ImpressionData {
  std::string auctionId;
  std::string adUnit;        // "banner", "interstitial", "rewarded_video"
  std::string adNetwork;     // the network that served the ad
  std::string instanceName;
  std::string instanceId;
  std::string country;
  std::string placement;
  std::optional<double> revenue;  // in USD; absent when the network does not say
  std::string precision;          // "BID", "RATE", ...
};

// What LevelPlay tells about the ad behind an event.
struct AdInfo {
  std::string auctionId;
  std::string adUnit;
  std::string adNetwork;
  std::string instanceName;
  std::string instanceId;
  std::string country;
  std::optional<double> revenue;
  std::string precision;
};

}  // namespace engine::vendors::ironsource
