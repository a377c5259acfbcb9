/*
 * Gathers stateless helpers in three groups. Remote strings are split at commas and parsed into
 * integers, one entry per stage or season. Weighted draws expand the weights into a pool of
 * repeated choices and pick one slot. Colour helpers convert to hue, saturation and value, change
 * one or two of these and convert back.
 */
#include "core/pelko.h"

#include <algorithm>
#include <sstream>

#include "core/color_hsv.h"
#include "core/number_text.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace PelkoSdk {
namespace {

// A bad part keeps its position, so later ids still line up: "3,x,5" with default -1 gives 3, -1,
// 5. An empty entry gives one default.
std::vector<int> ParseEntry(const std::string& entry, int partDefault) {
  std::vector<int> values;
  for (const std::string& part : Pelko::SplitRawRemoteSettingsStringWithChar(',', entry)) {
    if (std::optional<int> value = ::Pelko::Runtime::ParseInt(part)) {
      values.push_back(*value);
    } else {
      engine::Log::Warn("Pelko: remote part \"" + part + "\" of \"" + entry + "\" is not an integer; using " +
                        std::to_string(partDefault));
      values.push_back(partDefault);
    }
  }
  return values;
}

std::optional<int> Draw(const std::vector<int>& pool) {
  if (pool.empty()) {
    engine::Log::Error("Pelko: a weighted draw from weights that add up to nothing");
    return std::nullopt;
  }
  return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

std::vector<std::string> Pelko::SplitRawRemoteSettingsStringWithChar(char useChar, const std::string& raw) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(raw);
  while (std::getline(in, part, useChar)) parts.push_back(part);
  // getline yields no last empty part, so "a," would give only "a"; this adds the missing one, and
  // makes an empty string one empty part.
  if (raw.empty() || raw.back() == useChar) parts.emplace_back();
  return parts;
}

std::optional<std::vector<int>> Pelko::GetCurrentStageRemote(int currentStageIndex,
                                                             const std::vector<std::string>& entries,
                                                             int partDefault) {
  // Checked before the subtraction below, which turns stage 1 into entry 0.
  if (currentStageIndex < 1 || currentStageIndex > static_cast<int>(entries.size())) return std::nullopt;
  return ParseEntry(entries[static_cast<size_t>(currentStageIndex - 1)], partDefault);
}

std::optional<std::vector<int>> Pelko::GetCurrentSeasonRemote(int currentSeasonIndex,
                                                              const std::vector<std::string>& entries,
                                                              int partDefault) {
  const int season = std::max(currentSeasonIndex, 0);
  if (season >= static_cast<int>(entries.size())) return std::nullopt;
  return ParseEntry(entries[static_cast<size_t>(season)], partDefault);
}

// A stored -1, which is also the usual partDefault, looks the same as an id outside the list.
int Pelko::GetRemoteValueWithId(int id, const std::vector<int>& values) {
  return id >= 0 && id < static_cast<int>(values.size()) ? values[static_cast<size_t>(id)] : -1;
}

// Weights {2, 0, 3} give the pool {0, 0, 2, 2, 2}. Its size is the sum of the positive weights, so
// large weights cost memory and time.
std::vector<int> Pelko::SetPercentagesList(const std::vector<int>& weights) {
  std::vector<int> pool;
  for (size_t i = 0; i < weights.size(); ++i)
    for (int n = 0; n < weights[i]; ++n) pool.push_back(static_cast<int>(i));
  return pool;
}

// Weights {5: 1, 9: 2} give {5, 9, 9}, in ascending key order as std::map iterates.
std::vector<int> Pelko::SetPercentagesList(const std::map<int, int>& weights) {
  std::vector<int> pool;
  for (const auto& [choice, weight] : weights)
    for (int n = 0; n < weight; ++n) pool.push_back(choice);
  return pool;
}

std::optional<int> Pelko::GetRandomNumberWithPercantageFromZero(const std::vector<int>& weights) {
  return Draw(SetPercentagesList(weights));
}

std::optional<int> Pelko::GetRandomNumberWithPercantageFromOne(const std::vector<int>& weights) {
  const std::optional<int> index = GetRandomNumberWithPercantageFromZero(weights);
  // Shifts the index after the draw, so weights {2, 0, 3} can yield 1 or 3; an empty draw stays
  // empty.
  return index ? std::optional<int>(*index + 1) : std::nullopt;
}

std::optional<int> Pelko::GetRandomNumberWithPercentageFromZeroWithDictionary(const std::map<int, int>& weights) {
  return Draw(SetPercentagesList(weights));
}

engine::Color Pelko::DeSaturateColor(const engine::Color& color, int percantage) {
  ColorHsv hsv = ColorHsv::FromRgb(color);
  // A grey has no saturation to take away, so it skips the round trip through HSV.
  if (hsv.s <= 0.0001f) return color;
  // At saturation 0.8, 25 percent gives 0.8 * 0.75 = 0.6; above 100 percent the clamp stops at
  // grey.
  hsv.s = std::clamp(hsv.s * (1 - percantage / 100.0f), 0.0f, 1.0f);
  return hsv.ToRgb();
}

// Saturation past 1 would turn components negative: it stops at 1.
engine::Color Pelko::SaturateColor(const engine::Color& color, int percantage) {
  ColorHsv hsv = ColorHsv::FromRgb(color);
  if (hsv.s >= 0.999f) return color;
  hsv.s = std::clamp(hsv.s * (1 + percantage / 100.0f), 0.0f, 1.0f);
  return hsv.ToRgb();
}

engine::Color Pelko::DarkColor(const engine::Color& color, int percantage) {
  ColorHsv hsv = ColorHsv::FromRgb(color);
  if (hsv.v < 0.001f) return color;
  // There is no clamp here: a percentage in 0..100 keeps the value between 0 and what it was.
  hsv.v *= 1 - percantage / 100.0f;
  return hsv.ToRgb();
}

engine::Color Pelko::LightColor(const engine::Color& color, int percantage) {
  ColorHsv hsv = ColorHsv::FromRgb(color);
  // Scaling cannot lift black, whose value is 0, so near-black colours come back unchanged.
  if (hsv.v < 0.001f) return color;
  hsv.v *= 1 + percantage / 100.0f;
  return hsv.ToRgb();
}

engine::Color Pelko::GetComplimentaryColor(const engine::Color& color) {
  ColorHsv hsv = ColorHsv::FromRgb(color);
  const float degrees = hsv.h * 360;
  // Half a turn in whichever direction stays within the circle: 200 degrees becomes 20, and 100
  // becomes 280.
  hsv.h = (degrees > 180 ? degrees - 180 : degrees + 180) / 360;
  return hsv.ToRgb();
}

void Pelko::GetTriadColor(const engine::Color& color, engine::Color& second, engine::Color& third) {
  // The input is read in full before either output is written, so color may refer to the same
  // object as second or third.
  const ColorHsv hsv = ColorHsv::FromRgb(color);
  // One subtraction is enough, as a hue of at most 360 plus 120 stays below two turns: 270 gives
  // 30, then 150.
  const auto turn = [](float degrees) { return degrees >= 360 ? degrees - 360 : degrees; };
  const float secondDegrees = turn(hsv.h * 360 + 120);
  const float thirdDegrees = turn(secondDegrees + 120);
  second = ColorHsv{secondDegrees / 360, hsv.s, hsv.v}.ToRgb();
  third = ColorHsv{thirdDegrees / 360, hsv.s, hsv.v}.ToRgb();
}

// Remapping 5 from 0..10 to 100..200 gives 150. Values outside the source range extrapolate, and
// fromMin must differ from fromMax because their difference is the divisor.
float Pelko::Remap(float value, float fromMin, float fromMax, float toMin, float toMax) {
  return (value - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

}  // namespace PelkoSdk
