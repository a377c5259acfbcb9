#pragma once

#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/scene/component.h"
#include "engine/tween/waypoint_path.h"
#include "engine/ui/ui_event.h"

namespace engine {

class MethodTable;

// Moves its object along a curve at a constant speed. The curve runs through `points` (world
// positions) or, with `path` set, through the world positions of that object's children in
// order, read when the follower starts. A looping follower goes round a closed curve (back
// through the first point) for ever; onEnd fires each time it passes the end, or once when a
// follower that does not loop arrives and stops.
class SplineFollower : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  static void ReflectMethods(MethodTable& m);
  void Start() override;
  void Update() override;

  void Play();
  void Stop();
  // Back to the start of the curve.
  void Restart();
  void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
  bool playing() const { return playing_; }
  // Distance travelled along the curve, in [0, its length].
  float distance() const { return distance_; }
  const WaypointPath& curve() const { return curve_; }

  std::vector<Vector3> points;
  Ref<GameObject> path;
  PathType pathType = PathType::CatmullRom;
  float speed = 1;  // units per second
  bool loop = false;
  bool playOnStart = true;
  bool faceForward = true;  // turns the object along the curve
  UIEvent<> onEnd;

 private:
  void Build();
  void Place();

  WaypointPath curve_;
  float distance_ = 0;
  bool playing_ = false;
  bool built_ = false;
};

}  // namespace engine
