/*
 * Keeps a component in step with its slot in a Detour crowd. Attach takes a slot and Detach gives
 * it up; in between, crowd_ and index_ identify it. Without a crowd, the trip lives on in
 * destination_ and its flags until an attach succeeds. BeforeStep takes in transform moves and
 * changed fields, while AfterStep notes arrival and then writes position and heading back.
 * written_ links the two, telling the agent's own writes from moves made by game code.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/navigation_system.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr float kArrival = 0.05f;      // counted as there when nearer than this (or the stopping distance)
constexpr float kTeleport = 1e-3f;     // a transform moved further than this by game code puts the agent there
constexpr float kTurnSpeed = 0.1f;     // slower than this the agent keeps its heading
constexpr float kTargetReach = 4;      // how far from the mesh a destination may be

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// True while the crowd has been given a target but has not finished planning its route, which
// covers three Detour states.
bool Requesting(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() { Detach(); }

void NavMeshAgent::Reflect(FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("angularSpeed", angularSpeed);
  v.Field("acceleration", acceleration);
  v.Field("stoppingDistance", stoppingDistance);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("baseOffset", baseOffset);
  v.Field("updatePosition", updatePosition);
  v.Field("updateRotation", updateRotation);
}

void NavMeshAgent::OnEnable() {
  NavigationSystem::Get().Add(*this);
  Attach();
}

void NavMeshAgent::OnDisable() {
  Detach();
  // Detach has just stored the current velocity; clearing it makes a re-enabled agent start from
  // rest.
  carried_ = Vector3(0);
  NavigationSystem::Get().Remove(*this);
}

dtCrowdAgentParams NavMeshAgent::Params() const {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  // Stopping is a speed limit of zero, so the crowd target survives and the trip resumes when the
  // limit is restored.
  p.maxSpeed = stopped_ ? 0 : speed;
  // Both ranges scale with the agent: a radius of 0.5 gives a query range of 6 and an optimization
  // range of 15.
  p.collisionQueryRange = radius * 12;
  p.pathOptimizationRange = radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// Looked up by index on each call, so no Detour pointer is kept across a detach. Null means the
// agent is off the mesh.
dtCrowdAgent* NavMeshAgent::live() const { return crowd_ ? crowd_->agent(index_) : nullptr; }

void NavMeshAgent::Attach() {
  if (crowd_) return;
  // The transform sits baseOffset above the mesh, so the offset comes off before searching and
  // goes back on in Write.
  const Vector3 at = transform().position() - Vector3(0, baseOffset, 0);
  // The minimums keep the search usable for tiny agents: radius 0.2 would give a reach of 0.4,
  // which is raised to 1.
  const float reach = std::max(radius * 2, 1.0f);
  Vector3 onMesh;
  NavCrowd* crowd = NavigationSystem::Get().CrowdAt(at, {reach, std::max(height, 2.0f), reach}, &onMesh);
  if (!crowd) return;
  index_ = crowd->Add(at, Params());
  // crowd_ is set only after a slot is granted, so a non-null crowd_ implies a valid index_.
  if (index_ < 0) return;
  crowd_ = crowd;
  dtCrowdAgent* ag = live();
  // Hands over the velocity saved by Detach, so a change of crowd does not halt a walking agent.
  dtVcopy(ag->vel, &carried_.x);
  if (hasDestination_ && !arrived_) RequestTarget();
  written_ = transform().position();
}

void NavMeshAgent::Detach() {
  if (!crowd_) return;
  // Must be read before the slot is removed, because velocity() reads it from the live agent.
  carried_ = velocity();
  crowd_->Remove(index_);
  crowd_ = nullptr;
  index_ = -1;
}

bool NavMeshAgent::RequestTarget() {
  const Vector3 reach(kTargetReach, kTargetReach, kTargetReach);
  routed_ = false;
  return crowd_ && crowd_->RequestTarget(index_, destination_, reach, &target_, &routed_);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // A disabled agent would otherwise set off on its own the moment it is enabled again.
  if (!isActiveAndEnabled()) {
    Log::Warn("NavMeshAgent on '" + name() + "': SetDestination refused while the agent is disabled");
    return false;
  }
  destination_ = target;
  // Until a request finds the mesh point, the raw target stands in, giving remainingDistance
  // something to measure to.
  target_ = target;
  hasDestination_ = true;
  arrived_ = false;
  // Not on a mesh yet (its surface may still be building): the trip starts once it is.
  return !crowd_ || RequestTarget();
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  routed_ = false;
  arrived_ = false;
  if (crowd_) crowd_->crowd().resetMoveTarget(index_);
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = live();
  // The route found when the destination was set stands until the crowd plans its own.
  return ag && hasDestination_ && !arrived_ &&
         (ag->targetState == DT_CROWDAGENT_TARGET_VALID || (routed_ && Requesting(*ag)));
}

bool NavMeshAgent::pathPending() const {
  if (!hasDestination_ || arrived_) return false;
  const dtCrowdAgent* ag = live();
  return !ag || (Requesting(*ag) && !routed_);
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  const dtCrowdAgent* ag = live();
  // Without a planned route and its corners, the straight line is the only measure available.
  if (!ag || arrived_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
    return glm::length(target_ - nextPosition());
  float total = 0;
  Vector3 from = ToVector(ag->npos);
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vector3 corner = ToVector(&ag->cornerVerts[i * 3]);
    // Sums the legs from corner to corner: from (0,0,0) through (3,0,0) to (3,0,4) adds 3 and then
    // 4, giving 7.
    total += glm::length(corner - from);
    from = corner;
  }
  // Corners are known only a few ahead; the rest is counted as a straight line.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) total += glm::length(target_ - from);
  return total;
}

bool NavMeshAgent::isOnNavMesh() const {
  const dtCrowdAgent* ag = live();
  return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavMeshAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (crowd_) {
    const dtCrowdAgentParams p = Params();
    crowd_->crowd().updateAgentParameters(index_, &p);
  }
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = live();
  return ag ? ToVector(ag->vel) : Vector3(0);
}

Vector3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = live();
  return ag ? ToVector(ag->dvel) : Vector3(0);
}

Vector3 NavMeshAgent::nextPosition() const {
  const dtCrowdAgent* ag = live();
  return ag ? ToVector(ag->npos) : transform().position() - Vector3(0, baseOffset, 0);
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
  if (!crowd_) return;
  crowd_->MoveAlongSurface(index_, p);
  if (updatePosition) Write();
}

bool NavMeshAgent::Warp(const Vector3& p) {
  // Detaching first lets Attach search from the new position, as it returns early while a crowd is
  // held. The velocity Detach saved is then cleared, so the agent lands at rest.
  Detach();
  carried_ = Vector3(0);
  hasDestination_ = false;
  arrived_ = false;
  transform().SetPosition(p + Vector3(0, baseOffset, 0));
  Attach();
  if (crowd_) Write();
  return crowd_ != nullptr;
}

void NavMeshAgent::Write() {
  transform().SetPosition(nextPosition() + Vector3(0, baseOffset, 0));
  // Read back from the transform rather than reusing the computed value, so any rounding in the
  // transform is not mistaken for a move by game code.
  written_ = transform().position();
}

void NavMeshAgent::BeforeStep() {
  if (crowd_ && updatePosition && glm::length(transform().position() - written_) > kTeleport) {
    // Moved by game code: carry on from there.
    Detach();
    carried_ = Vector3(0);
  }
  // Retried on each call, which is how an agent waiting for a mesh gets onto one built later.
  if (!crowd_) Attach();
  if (!crowd_) return;
  // Speed, radius and the other public fields can be changed directly, so they are sent again
  // before each step.
  const dtCrowdAgentParams p = Params();
  crowd_->crowd().updateAgentParameters(index_, &p);
}

void NavMeshAgent::AfterStep(float dt) {
  dtCrowdAgent* ag = live();
  if (!ag) return;
  // Arrival counts only once the last known corner is the end of the path; before that, the
  // remaining distance includes a straight-line guess that could be too short.
  if (hasPath() && ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) &&
      remainingDistance() <= std::max(stoppingDistance, kArrival)) {
    arrived_ = true;
    // Clears the crowd's target so it stops steering; hasDestination_ stays set, and arrived_
    // marks the trip as done.
    crowd_->crowd().resetMoveTarget(index_);
  }
  if (updatePosition) Write();
  const Vector3 v = velocity();
  if (!updateRotation || glm::length(Vector2(v.x, v.z)) < kTurnSpeed) return;
  // atan2(x, z) measures the heading from +z: a velocity of (1, 0, 0) gives 90 degrees about y,
  // which turns +z onto +x.
  const Quaternion facing = glm::angleAxis(std::atan2(v.x, v.z), Vector3(0, 1, 0));
  const Quaternion now = transform().rotation();
  float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * facing)));
  // A quaternion and its negative are the same rotation, so the angle may come out the long way
  // round: 350 becomes 10.
  if (angle > 180) angle = 360 - angle;
  const float step = angularSpeed * dt;
  // Turns by at most one step: 120 degrees per second over 0.02 s is 2.4 degrees, so a 90 degree
  // turn advances by 2.4 / 90 of the way. A smaller gap snaps to the facing, which also avoids
  // dividing by zero.
  transform().SetRotation(angle <= step ? facing : glm::slerp(now, facing, step / angle));
}

}  // namespace engine
