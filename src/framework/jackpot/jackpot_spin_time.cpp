/*
 * Turns the moment of the last free spin into stored text and back, and works out the wait until
 * the next one. Format writes the UTC form; Read tries that form first and falls back to the old
 * time of day, which SplitOldForm takes apart. Everything after Read works in UTC, so FreeSpinDue
 * and Rest need only the difference between two moments. The functions keep no state.
 */
#include "framework/jackpot/jackpot_spin_time.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "publisher_sdk/feedback/round_trip_time.h"

namespace Pelko::UI {
namespace spin_time_text {

std::optional<int> Number(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "5x" is refused instead of read as 5.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Empty parts are kept, so the caller's count of four also catches doubled or trailing separators.
// The parts are views and must not outlive the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace spin_time_text

std::string JackpotSpinTime::Format(engine::TimePoint utc) {
  return Orvane::FormatRoundTripUtc(std::chrono::floor<std::chrono::seconds>(utc));
}

std::optional<TimeOfDay> JackpotSpinTime::SplitOldForm(const std::string& text) {
  const std::vector<std::string_view> parts = spin_time_text::Split(text, '_');
  if (parts.size() != 4) return std::nullopt;
  const std::optional<int> hour = spin_time_text::Number(parts[0]), minute = spin_time_text::Number(parts[1]),
                           second = spin_time_text::Number(parts[2]);
  const bool am = spin_time_text::SameLetters(parts[3], "AM"), pm = spin_time_text::SameLetters(parts[3], "PM");
  if (!hour || !minute || !second || (!am && !pm)) return std::nullopt;
  if (*hour < 1 || *hour > 12 || *minute > 59 || *second > 59) return std::nullopt;
  // The remainder turns 12 into 0 before the afternoon's 12 is added: 3 PM gives 15, 12 PM gives
  // 12 and 12 AM gives 0.
  return TimeOfDay{*hour % 12 + (pm ? 12 : 0), *minute, *second};
}

std::optional<engine::TimePoint> JackpotSpinTime::Read(const std::string& stored, const engine::Clock& clock) {
  if (auto utc = Orvane::ParseRoundTripUtc(stored)) return utc;
  const std::optional<TimeOfDay> old = SplitOldForm(stored);
  if (!old) return std::nullopt;
  // The old form has no date: the spin was the latest moment with that time of day.
  const engine::TimePoint localNow = clock.LocalNow();
  engine::TimePoint local = std::chrono::floor<std::chrono::days>(localNow) + std::chrono::hours(old->hour) +
                            std::chrono::minutes(old->minute) + std::chrono::seconds(old->second);
  // At 09:00, a stored 03_20_00_PM would lie ahead at 15:20 today, so it is taken as 15:20
  // yesterday.
  if (local > localNow) local -= std::chrono::days(1);
  // The old form is local time; at an offset of two hours, 15:20 becomes 13:20 UTC.
  return local - clock.LocalOffset();
}

bool JackpotSpinTime::FreeSpinDue(engine::TimePoint lastSpinUtc, engine::TimePoint nowUtc) {
  // Exactly 24 hours is already enough. A spin stored ahead of the clock gives a negative
  // difference and is not due.
  return nowUtc - lastSpinUtc >= kFreeSpinEvery;
}

RestTime JackpotSpinTime::Rest(engine::TimePoint lastSpinUtc, engine::TimePoint nowUtc) {
  const auto passed = std::chrono::floor<std::chrono::seconds>(nowUtc - lastSpinUtc).count();
  // A spin stored ahead of the clock (the clock was set back) shows a full day, not more.
  const long long left = std::clamp<long long>(kFreeSpinEvery.count() - 1 - passed, 0, kFreeSpinEvery.count() - 1);
  RestTime rest;
  rest.hours = static_cast<int>(left / 3600);
  rest.minutes = static_cast<int>(left % 3600 / 60);
  rest.seconds = static_cast<int>(left % 60);
  rest.text = std::to_string(rest.hours) + ":" + std::to_string(rest.minutes) + ":" + std::to_string(rest.seconds);
  return rest;
}

}  // namespace Pelko::UI
