#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/clock.h"

namespace Orvane {

// UTC times in the round-trip form the feedback cooldown is stored in:
// 2024-05-01T12:34:56.7890123Z (seven fraction digits, 100 ns).
std::string FormatRoundTripUtc(engine::TimePoint time);
// Also takes fewer fraction digits or none; nothing for any other text.
std::optional<engine::TimePoint> ParseRoundTripUtc(std::string_view text);

}  // namespace Orvane
