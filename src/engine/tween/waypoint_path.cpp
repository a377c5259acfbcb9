/*
 * Maps a fraction of a path's length to a point on it. The constructor samples the curve into a
 * table of cumulative chord lengths; PointAt searches that table for the interval, then bisects
 * inside it. Both go through PointAtParameter, which picks the segment that Segment evaluates. The
 * table depends on the points, type and resolution, so it must be rebuilt if one of them changes.
 */
#include "engine/tween/waypoint_path.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"

namespace engine {

WaypointPath::WaypointPath(std::vector<Vector3> points, PathType type, int resolution)
    : type_(type), resolution_(std::max(1, resolution)) {
  // Repeated points would make zero-length segments that the length table cannot invert.
  for (const Vector3& p : points)
    if (points_.empty() || glm::length(p - points_.back()) > 1e-6f) points_.push_back(p);
  if (points_.empty()) return;
  // Three points at resolution 10 give 20 samples and 21 table entries. A single point gives just
  // the entry 0, which PointAt handles separately.
  const size_t samples = (points_.size() - 1) * static_cast<size_t>(resolution_);
  lengths_.reserve(samples + 1);
  lengths_.push_back(0);
  Vector3 previous = points_.front();
  for (size_t i = 1; i <= samples; ++i) {
    const Vector3 p = PointAtParameter(static_cast<float>(i) / static_cast<float>(resolution_));
    lengths_.push_back(lengths_.back() + glm::length(p - previous));
    previous = p;
  }
}

Vector3 WaypointPath::Segment(size_t i, float s) const {
  const Vector3& p1 = points_[i];
  const Vector3& p2 = points_[i + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * s;
  // A missing neighbour is mirrored from the segment's own ends. With only two points, 0 and 1,
  // the neighbours become -1 and 2 and the cubic reduces to a straight line at even speed.
  const Vector3 p0 = i > 0 ? points_[i - 1] : 2.0f * p1 - p2;
  const Vector3 p3 = i + 2 < points_.size() ? points_[i + 2] : 2.0f * p2 - p1;
  const float s2 = s * s, s3 = s2 * s;
  return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

Vector3 WaypointPath::PointAtParameter(float parameter) const {
  if (points_.empty()) return Vector3(0);
  if (points_.size() == 1) return points_.front();
  const float last = static_cast<float>(points_.size() - 1);
  parameter = std::clamp(parameter, 0.0f, last);
  // The last parameter equals the index of the last point, which starts no segment; the cap
  // evaluates the final segment at s = 1 instead.
  const size_t segment = std::min(static_cast<size_t>(parameter), points_.size() - 2);
  return Segment(segment, parameter - static_cast<float>(segment));
}

Vector3 WaypointPath::PointAt(float fraction) const {
  if (lengths_.size() < 2) return points_.empty() ? Vector3(0) : points_.front();
  const float distance = std::clamp(fraction, 0.0f, 1.0f) * lengths_.back();
  // The sample interval holding the distance, then the point in it at that chord length from
  // its start: the chords are what the table summed, so speed stays even inside an interval.
  auto it = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, distance);
  // The search leaves out the first and last entries, so i and i + 1 are both valid. For lengths
  // 0, 1, 3 a distance of 2 gives i = 1, and so does the full 3.
  const size_t i = static_cast<size_t>(it - lengths_.begin()) - 1;
  const float step = 1.0f / static_cast<float>(resolution_);
  float lo = static_cast<float>(i) * step, hi = lo + step;
  const float reach = distance - lengths_[i];
  if (reach <= 0) return PointAtParameter(lo);
  if (reach >= lengths_[i + 1] - lengths_[i]) return PointAtParameter(hi);
  const Vector3 start = PointAtParameter(lo);
  // Twelve halvings narrow the interval to 1/4096 of a sample step. This relies on the distance
  // from the start growing with the parameter within the interval.
  for (int k = 0; k < 12; ++k) {
    const float mid = 0.5f * (lo + hi);
    (glm::length(PointAtParameter(mid) - start) < reach ? lo : hi) = mid;
  }
  return PointAtParameter(0.5f * (lo + hi));
}

EnumNames ReflectEnumNames(PathType) {
  // Static storage keeps the returned span valid after the call. The numbers must stay equal to
  // the PathType values.
  static constexpr EnumName names[] = {{0, "Linear"}, {1, "CatmullRom"}};
  return names;
}

}  // namespace engine
