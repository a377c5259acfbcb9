/*
 * Samples keyframed curves as cubic Hermite segments and converts them to and from JSON. The
 * constructor and AddKey keep the keys in ascending time, which the binary search in Evaluate
 * relies on. A curve among a component's fields passes through ReflectCurve: it is written out as
 * JSON, offered to the visitor and parsed back only if the visitor changed it, so a malformed edit
 * leaves the curve as it was.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"

namespace engine {

// The sort is stable so that two keys at one time keep the order given and form a jump: the first
// ends the segment before, the second starts the one after.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope falls back to 0. From (0, 1) to (2, 5) it is 4
  // / 2 = 2.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

// upper_bound puts the key behind those with the same time, as the stable sort would.
size_t AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<size_t>(keys_.insert(at, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // A tangent on either side can make the segment a step. Blending an infinite slope would give
  // infinity or NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // h00 and h01 weight the values and sum to 1; h10 and h11 weight the slopes, which dt scales
  // from per unit of time to per segment. At s = 0.5 the four are 0.5, 0.125, 0.5 and -0.125.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

nlohmann::json CurveToJson(const AnimationCurve& curve) {
  nlohmann::json out = nlohmann::json::array();
  for (const Keyframe& k : curve.keys())
    out.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  return out;
}

std::optional<AnimationCurve> CurveFromJson(const nlohmann::json& data) {
  if (!data.is_array()) return std::nullopt;
  std::vector<Keyframe> keys;
  for (const auto& item : data) {
    if (!item.is_object()) return std::nullopt;
    Keyframe k;
    for (auto [field, member] : {std::pair{"time", &k.time}, std::pair{"value", &k.value},
                                 std::pair{"inTangent", &k.inTangent}, std::pair{"outTangent", &k.outTangent}}) {
      auto it = item.find(field);
      // A missing field keeps its Keyframe default, while one that is present but not a number
      // rejects the whole list.
      if (it == item.end()) continue;
      if (!it->is_number()) return std::nullopt;
      *member = it->get<float>();
    }
    keys.push_back(k);
  }
  return AnimationCurve(std::move(keys));
}

void ReflectCurve(FieldVisitor& v, const char* name, AnimationCurve& curve) {
  const nlohmann::json before = CurveToJson(curve);
  nlohmann::json data = before;
  v.Visit(name, data);
  if (data == before) return;
  if (auto parsed = CurveFromJson(data))
    curve = std::move(*parsed);
  else
    Log::Error(std::string("curve field '") + name + "' is not a list of keys {time, value, inTangent, outTangent}");
}

}  // namespace engine
