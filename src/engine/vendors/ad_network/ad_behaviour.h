#pragma once

#include <cstdint>
#include <string>

namespace engine::vendors {

// How a stand-in network answers for one ad format, read from the vendor settings under a
// prefix such as "admob.interstitial" (see assets/vendors/admob.json and ironsource.json):
//   fillDelaySeconds  latency of a load's answer
//   loadFailure       non-empty: loads fail with this message
//   noFill            loads answer with neither an ad nor an error (AdMob) / as unavailable
//   showFailure       non-empty: shows fail with this message
//   adSeconds         the countdown of a full-screen ad
//   autoClose         the ad closes itself when its countdown ends
//   reward            "beforeClose" (when the countdown ends), "afterClose" or "never"
//   revenueMicros, currency, precision  the revenue reported per impression
// Read at each request, so a test may change the answers between two loads. With the network
// forced offline (--offline, tests) every load fails as the network does without a connection.
struct AdBehaviour {
  enum class Reward { BeforeClose, AfterClose, Never };

  double fillDelaySeconds = 1;
  std::string loadFailure;
  bool noFill = false;
  std::string showFailure;
  double adSeconds = 5;
  bool autoClose = false;
  Reward reward = Reward::BeforeClose;
  int64_t revenueMicros = 0;
  std::string currency = "USD";
  std::string precision;
  bool offline = false;  // the network was unreachable when the request was made

  static AdBehaviour Read(const std::string& prefix);
};

}  // namespace engine::vendors
