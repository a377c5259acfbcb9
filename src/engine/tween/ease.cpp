/*
 * Maps tween progress to eased progress and translates ease values to and from their names.
 * EvaluateEase picks the formula in one switch, with the higher powers, bounces, elastic waves and
 * flashes built by small helpers. One name table serves parsing, printing and the list for
 * reflected fields; its order has to follow the Ease enum, because positions are cast straight to
 * enum values.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/math/constants.h"

namespace engine {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

constexpr const char* kEaseNames[] = {
    "Linear",    "InSine",    "OutSine",      "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",  "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",    "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic", "OutElastic",   "InOutElastic", "InBack",  "OutBack",    "InOutBack",
    "InBounce",  "OutBounce", "InOutBounce",  "Flash",      "InFlash",   "OutFlash",   "InOutFlash",
    "Custom",
};
// Compares only the counts: an ease added without its name stops the build, but the order still
// has to be kept by hand.
static_assert(std::size(kEaseNames) == static_cast<size_t>(Ease::Custom) + 1);

// t^n for the polynomial family.
float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// The In curve turned about the centre, 1 - In(1 - t). For n = 3 and t = 0.5 that is 1 - 0.125 =
// 0.875.
float OutPower(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float InOutPower(float t, int n) {
  const float p = static_cast<float>(n);
  // The factor 2^(n-1) makes both halves meet at 0.5 in the middle: for n = 3, 4 * 0.125 = 0.5.
  return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

// Four parabolas of equal curvature that meet at the value 1, at t = 1/2.75, 2/2.75 and 2.5/2.75.
// Subtracting the middle of an arc from t puts its lowest point there, at 0.75, 0.9375 and
// 0.984375 in turn, so each bounce is shallower than the last.
float OutBounce(float t) {
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Elastic shape: amplitude below 1 is raised to 1; period is a fraction of the duration here.
struct ElasticShape {
  float amplitude, period, shift;
};
// The period becomes a fraction because t runs from 0 to 1: 0.5 s in a 2 s tween is 0.25. The
// shift is chosen so that amplitude * sin(shift * 2pi / period) is 1, which lets the wave meet the
// start or end value exactly; at amplitude 1 that is a quarter period.
ElasticShape Elastic(float amplitude, float period, float duration, float defaultPeriod) {
  const float p = period > 0 && duration > 0 ? period / duration : defaultPeriod;
  if (amplitude < 1) return {1, p, p / 4};
  return {amplitude, p, p / kTwoPi * std::asin(1 / amplitude)};
}

// Swings between the start and end value `overshoot` times (at least once), each leg shaped by
// `leg`; `period` in [0, 1] fades the swings towards the end value.
template <class Leg>
float Flash(float t, float flashes, float period, Leg leg) {
  const int n = std::max(1, static_cast<int>(flashes));
  // At t = 1 the product equals n, so the leg index is held at n - 1 and the last leg runs to its
  // end.
  const int k = std::min(static_cast<int>(t * static_cast<float>(n)), n - 1);
  const float s = leg(t * static_cast<float>(n) - static_cast<float>(k));
  const float swing = k % 2 == 0 ? s : 1 - s;
  // An odd number of legs finishes on the end value, an even number back on the start value.
  const float end = n % 2 == 1 ? 1.0f : 0.0f;
  // Only the distance from the final value fades. With period 1, half of it is left at t = 0.5.
  return end + (swing - end) * (1 - std::clamp(period, 0.0f, 1.0f) * t);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float duration, float overshoot, float period) {
  switch (ease) {
    case Ease::Linear:
    case Ease::Custom: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // The max keeps the square root off negative numbers when t strays slightly past 1.
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                      : (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1) / 2;
    case Ease::InElastic: {
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      const ElasticShape e = Elastic(overshoot, period, duration, 0.3f);
      return -(e.amplitude * std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - e.shift) * kTwoPi / e.period));
    }
    case Ease::OutElastic: {
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      const ElasticShape e = Elastic(overshoot, period, duration, 0.3f);
      return e.amplitude * std::pow(2.0f, -10 * t) * std::sin((t - e.shift) * kTwoPi / e.period) + 1;
    }
    case Ease::InOutElastic: {
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      const ElasticShape e = Elastic(overshoot, period, duration, 0.45f);
      // u runs from -1 to 1, so the wave grows up to the middle and decays after it. At u = 0 it
      // is -1, and both branches give 0.5.
      const float u = 2 * t - 1;
      const float wave = e.amplitude * std::sin((u - e.shift) * kTwoPi / e.period);
      return u < 0 ? -0.5f * std::pow(2.0f, 10 * u) * wave : 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
    }
    // Below zero until t = overshoot / (overshoot + 1), about 0.63 for the default overshoot.
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack: {
      // Each half covers half the distance; the larger overshoot keeps the default dip at about 10
      // percent, as in InBack.
      const float s = overshoot * 1.525f;
      const float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      const float v = u - 2;
      return 0.5f * (v * v * ((s + 1) * v + s) + 2);
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? InBounce(2 * t) / 2 : OutBounce(2 * t - 1) / 2 + 0.5f;
    case Ease::Flash: return Flash(t, overshoot, period, [](float s) { return s; });
    case Ease::InFlash: return Flash(t, overshoot, period, [](float s) { return s * s; });
    case Ease::OutFlash: return Flash(t, overshoot, period, [](float s) { return -s * (s - 2); });
    case Ease::InOutFlash:
      return Flash(t, overshoot, period, [](float s) { return s < 0.5f ? 2 * s * s : -2 * s * s + 4 * s - 1; });
  }
  return t;
}

// Matches the exact spelling, case included.
std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < std::size(kEaseNames); ++i)
    if (name == kEaseNames[i]) return static_cast<Ease>(i);
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  // A value outside the enum reads as "Unknown", a name ParseEase does not accept.
  return i < std::size(kEaseNames) ? kEaseNames[i] : "Unknown";
}

EnumNames ReflectEnumNames(Ease) {
  // Built on the first call and kept for the rest of the program, so the returned view stays
  // valid. The unnamed argument only selects the overload.
  static const std::vector<EnumName> names = [] {
    std::vector<EnumName> all;
    for (int e = 0; e <= static_cast<int>(Ease::Custom); ++e) all.push_back({e, EaseName(static_cast<Ease>(e))});
    return all;
  }();
  return names;
}

}  // namespace engine
