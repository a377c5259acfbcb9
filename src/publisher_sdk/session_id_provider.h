#pragma once

#include <cstdint>
#include <string>

#include "engine/time/clock.h"

namespace Orvane {

class ISessionIdProvider {
 public:
  virtual ~ISessionIdProvider() = default;
  virtual std::string GetSessionId() = 0;
};

// "<region>_<device id>_<UTC ticks>", made once when the provider is: the device's two-letter
// region, its unique id, and the time in 100 ns ticks since 0001-01-01.
class LocalSessionIdProvider : public ISessionIdProvider {
 public:
  LocalSessionIdProvider();
  std::string GetSessionId() override { return _sessionId; }

  static int64_t UtcTicks(engine::TimePoint time);

 private:
  std::string _sessionId;
};

}  // namespace Orvane
