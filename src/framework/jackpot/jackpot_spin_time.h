#pragma once

#include <optional>
#include <string>

#include "engine/time/clock.h"

namespace Pelko::UI {

// A clock time of the old record form, in 24-hour hours.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const TimeOfDay&) const = default;
};

// What the countdown to the next free spin reads.
struct RestTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  std::string text;  // "h:m:s", without zero padding
};

// When the free jackpot spin was last used, and when it comes back. The record keeps the full UTC
// time of the spin; older records kept only the local time of day ("hh_mm_ss_tt"), which reads
// as the latest such moment. A spin is free again once a whole day has passed, and stays free
// until it is used.
class JackpotSpinTime {
 public:
  static constexpr std::chrono::seconds kFreeSpinEvery{24 * 60 * 60};

  // The record's text for a spin at this moment.
  static std::string Format(engine::TimePoint utc);
  // The spin the record's text names; nothing for an empty or unreadable text (never spun).
  static std::optional<engine::TimePoint> Read(const std::string& stored, const engine::Clock& clock);
  // The old form "hh_mm_ss_tt" (12-hour clock, "AM" or "PM"); 12 AM is hour 0, 12 PM hour 12.
  static std::optional<TimeOfDay> SplitOldForm(const std::string& text);

  static bool FreeSpinDue(engine::TimePoint lastSpinUtc, engine::TimePoint nowUtc);
  // Counts down from 23:59:59 right after a spin to 0:0:0 in its last second.
  static RestTime Rest(engine::TimePoint lastSpinUtc, engine::TimePoint nowUtc);
};

}  // namespace Pelko::UI
