#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldVisitor;

// One key of an AnimationCurve: the value at a time and the slopes on either side of it.
// An infinite tangent holds the value of the key until the next one (a step).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

// A keyframed curve evaluated as cubic Hermite segments between its keys, clamped to the first
// and last value outside them. Serves as an authored ease and as a plain data curve.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line and the smooth start-and-stop curve between two points.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  // Keeps the keys sorted by time; returns the index of the new key.
  size_t AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

// Data form: [{"time":0,"value":0,"inTangent":0,"outTangent":2}, ...]; missing tangents are 0.
// nullopt when the data has another shape.
nlohmann::json CurveToJson(const AnimationCurve& curve);
std::optional<AnimationCurve> CurveFromJson(const nlohmann::json& data);

// Lets a component list a curve among its fields: v.Field cannot name the type, so
// Reflect(v) calls ReflectCurve(v, "buttonCurve", buttonCurve).
void ReflectCurve(FieldVisitor& v, const char* name, AnimationCurve& curve);

}  // namespace engine
