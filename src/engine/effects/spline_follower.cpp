/*
 * Moves an object along a waypoint curve by adding speed times frame time to a travelled distance
 * and placing the transform at the matching fraction of the length. The curve is built once, by
 * the first Start or Play, so later changes to the points have no effect on it. Play refuses a
 * curve without length, because Place divides by that length.
 */
#include "engine/effects/spline_follower.h"

#include <cmath>

#include "engine/assets/method_table.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/runtime.h"

namespace engine {

void SplineFollower::Reflect(FieldVisitor& v) {
  v.Field("points", points);
  v.Field("path", path);
  v.Field("pathType", pathType);
  v.Field("speed", speed);
  v.Field("loop", loop);
  v.Field("playOnStart", playOnStart);
  v.Field("faceForward", faceForward);
  v.Field("onEnd", onEnd.bound);
}

void SplineFollower::ReflectMethods(MethodTable& m) {
  m.Add("Play", &SplineFollower::Play);
  m.Add("Stop", &SplineFollower::Stop);
  m.Add("Restart", &SplineFollower::Restart);
  m.Add("SetSpeed", &SplineFollower::SetSpeed);
}

void SplineFollower::Build() {
  std::vector<Vector3> through = points;
  if (path) {
    through.clear();
    for (Transform* child : path->transform().children()) through.push_back(child->position());
  }
  if (through.size() < 2) {
    Log::Error("SplineFollower on '" + gameObject().name() + "': a curve needs two points or more, it has " +
               std::to_string(through.size()));
    through.clear();
  }
  // Points A, B, C become A, B, C, A. The size test keeps front() away from a list cleared above.
  if (loop && through.size() > 1) through.push_back(through.front());
  curve_ = WaypointPath(std::move(through), pathType);
  // Set even after the error, so it is logged once and not on each Play.
  built_ = true;
}

void SplineFollower::Start() {
  if (!built_) Build();
  if (playOnStart) Play();
}

void SplineFollower::Play() {
  if (!built_) Build();
  if (curve_.length() <= 0) return;
  playing_ = true;
  Place();
}

void SplineFollower::Stop() { playing_ = false; }

void SplineFollower::Restart() {
  distance_ = 0;
  Play();
}

void SplineFollower::Update() {
  if (!playing_) return;
  const float length = curve_.length();
  distance_ += speed * Runtime::Current().time().deltaTime();
  bool ended = false;
  if (distance_ >= length) {
    ended = true;
    if (loop) {
      // Keeps the overshoot: on a length of 10, a distance of 10.5 becomes 0.5.
      distance_ = std::fmod(distance_, length);
    } else {
      distance_ = length;
      playing_ = false;
    }
  }
  Place();
  // Comes last, so a handler that calls Restart is not overwritten by this update.
  if (ended) onEnd.Invoke();
}

void SplineFollower::Place() {
  const float length = curve_.length();
  const float at = distance_ / length;
  const Vector3 here = curve_.PointAt(at);
  transform().SetPosition(here);
  if (!faceForward) return;
  // A short step ahead gives the heading; at the very end, the step just behind.
  constexpr float step = 0.01f;
  const float ahead = loop ? std::fmod(at + step, 1.0f) : std::min(at + step, 1.0f);
  Vector3 direction = curve_.PointAt(ahead) - here;
  // At 0.995 without looping, the heading runs from 0.985 to 0.995.
  if (!loop && at + step > 1.0f) direction = here - curve_.PointAt(at - step);
  // Coinciding points give no heading, so the rotation stays as it was.
  if (glm::dot(direction, direction) > 1e-10f) transform().LookAt(here + direction);
}

}  // namespace engine
