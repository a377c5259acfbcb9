/*
 * Turns engine times into fixed-width UTC text and reads such text back. Formatting floors the
 * time to a day and a time of day; parsing checks the fields by position, then the fraction, then
 * the ranges, and returns nothing at the first mismatch.
 */
#include "publisher_sdk/feedback/round_trip_time.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace Orvane {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// The end check refuses a field that stops early: "5:" parses as 5 but uses one character of two.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
  if (at + count > text.size()) return false;
  const char* first = text.data() + at;
  auto [end, ec] = std::from_chars(first, first + count, out);
  return ec == std::errc() && end == first + count;
}

}  // namespace

std::string FormatRoundTripUtc(engine::TimePoint time) {
  // Flooring keeps times before 1970 right: one tick before the epoch is 23:59:59.9999999 on
  // 1969-12-31, not a negative clock.
  const auto ticks = std::chrono::floor<Ticks>(time);
  const auto day = std::chrono::floor<std::chrono::days>(ticks);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss clock(ticks - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", int(date.year()), unsigned(date.month()),
                unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                int(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()));
  return text;
}

std::optional<engine::TimePoint> ParseRoundTripUtc(std::string_view text) {
  int year, month, day, hour, minute, second;
  // The size test comes first so that the fixed indexes, and text[19] below, are in range; 20 is
  // the length without a fraction.
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      !Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
    return std::nullopt;
  size_t at = 19;
  int64_t fraction = 0;
  if (text[at] == '.') {
    size_t digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
      if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
    if (digits == 0) return std::nullopt;
    // Pads to ticks: ".5" gives 5, then 5000000, half a second.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                         std::chrono::day(unsigned(day))};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return std::chrono::time_point_cast<engine::TimePoint::duration>(
      std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
      std::chrono::seconds(second) + Ticks(fraction));
}

}  // namespace Orvane
