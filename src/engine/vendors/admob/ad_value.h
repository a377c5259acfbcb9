#pragma once

#include <cstdint>
#include <string>

namespace engine::vendors::admob {

// The revenue of one paid event, as the Mobile Ads SDK reports it.
struct AdValue {
  enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

  PrecisionType precision = PrecisionType::Unknown;
  int64_t valueMicros = 0;  // revenue in millionths of the currency unit
  std::string currencyCode = "USD";
};

}  // namespace engine::vendors::admob
