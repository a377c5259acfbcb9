#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/types.h"

namespace engine {

enum class PathType : uint8_t { Linear, CatmullRom };
// "Linear", "CatmullRom" for reflected fields (field_visitor.h).
struct EnumName;
std::span<const EnumName> ReflectEnumNames(PathType);

// A curve through a list of points, measured so that it can be walked at constant speed.
// Catmull-Rom segments pass through every point; the ends continue their first and last
// segments. `resolution` is the number of samples per segment in the length table.
class WaypointPath {
 public:
  WaypointPath() = default;
  WaypointPath(std::vector<Vector3> points, PathType type = PathType::CatmullRom, int resolution = 10);

  float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  const std::vector<Vector3>& points() const { return points_; }

  // The point at a fraction of the length (clamped to [0, 1]): equal steps of `fraction` are
  // equal distances along the curve.
  Vector3 PointAt(float fraction) const;
  // The point at a curve parameter: segment index plus the position in it, in [0, points - 1].
  Vector3 PointAtParameter(float parameter) const;

 private:
  Vector3 Segment(size_t index, float s) const;

  std::vector<Vector3> points_;
  std::vector<float> lengths_;  // distance from the start at each sample
  PathType type_ = PathType::CatmullRom;
  int resolution_ = 10;
};

}  // namespace engine
