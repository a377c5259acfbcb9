/*
 * Builds the session id once, in the constructor, so every GetSessionId call on one provider
 * returns the same text.
 */
#include "publisher_sdk/session_id_provider.h"

#include <chrono>

#include "engine/platform/device.h"

namespace Orvane {
namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
}  // namespace

int64_t LocalSessionIdProvider::UtcTicks(engine::TimePoint time) {
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
  // A tick is 100 ns, so nanoseconds are divided by 100: one second adds 10000000 ticks.
  return kUnixEpochTicks + sinceEpoch.count() / 100;
}

LocalSessionIdProvider::LocalSessionIdProvider()
    : _sessionId(engine::Device::region() + "_" + engine::Device::uniqueId() + "_" +
                 std::to_string(UtcTicks(engine::Clock::Current().UtcNow()))) {}

}  // namespace Orvane
