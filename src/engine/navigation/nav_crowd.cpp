/*
 * Wraps a Detour crowd on one navigation mesh: it snaps points to the mesh, adds and steers
 * agents, and steps them. Obstacles that do not carve are mirrored by phantom agents, which Update
 * moves to their objects before each step. Agents are referred to by their crowd index, with -1
 * for none. The crowd works on the mesh inside data_, so the shared pointer keeps that alive as
 * long as the crowd.
 */
#include "engine/navigation/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 2;

// Obstacle avoidance sampling kept cheap enough for a crowd of shoppers each frame.
dtObstacleAvoidanceParams AvoidanceParams() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  return p;
}

}  // namespace

NavCrowd::NavCrowd(std::shared_ptr<NavMeshData> data) : data_(std::move(data)), crowd_(dtAllocCrowd()) {
  if (!crowd_->init(kMaxAgents, kMaxAgentRadius, data_->mesh())) Log::Error("navigation: the crowd could not start");
  const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
  // Slot 0 is the one a zero-initialised dtCrowdAgentParams selects.
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

// The crowd is freed in the body, before data_ is released, because it refers to that mesh.
NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

bool NavCrowd::Nearest(const Vector3& p, const Vector3& extents, Vector3* onMesh) const {
  dtPolyRef ref = 0;
  float nearest[3];
  const float centre[3] = {p.x, p.y, p.z}, half[3] = {extents.x, extents.y, extents.z};
  // Detour can report success with no polygon in range, so the reference is tested as well as the
  // status.
  if (dtStatusFailed(data_->query()->findNearestPoly(centre, half, crowd_->getFilter(0), &ref, nearest)) || !ref)
    return false;
  *onMesh = {nearest[0], nearest[1], nearest[2]};
  return true;
}

int NavCrowd::Add(const Vector3& p, const dtCrowdAgentParams& params) {
  Vector3 onMesh;
  // The search reaches at least 1 sideways: a radius of 0.3 would give 0.6 and is raised to 1,
  // while 0.8 gives 1.6.
  const float reach = std::max(params.radius * 2, 1.0f);
  if (!Nearest(p, {reach, std::max(params.height, 2.0f), reach}, &onMesh)) return -1;
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  // Detour also returns -1 when the crowd is full, so callers see one failure value for both
  // cases.
  return crowd_->addAgent(pos, &params);
}

bool NavCrowd::RequestTarget(int index, const Vector3& target, const Vector3& extents, Vector3* onMesh, bool* routed) {
  dtPolyRef ref = 0;
  float nearest[3];
  const float centre[3] = {target.x, target.y, target.z}, half[3] = {extents.x, extents.y, extents.z};
  if (dtStatusFailed(data_->query()->findNearestPoly(centre, half, crowd_->getFilter(0), &ref, nearest)) || !ref)
    return false;
  // Both outputs are written only after this succeeds.
  if (!crowd_->requestMoveTarget(index, ref, nearest)) return false;
  *onMesh = {nearest[0], nearest[1], nearest[2]};
  const dtCrowdAgent* ag = agent(index);
  // This path is thrown away; only whether one was found matters. The search starts at the polygon
  // the agent stands on now, and a partial path counts as success.
  dtPolyRef path[kRoutePolys];
  int count = 0;
  *routed = ag && dtStatusSucceed(data_->query()->findPath(ag->corridor.getFirstPoly(), ref, ag->npos, nearest,
                                                           crowd_->getFilter(0), path, &count, kRoutePolys)) &&
            count > 0;
  return true;
}

void NavCrowd::MoveAlongSurface(int index, const Vector3& p) {
  dtCrowdAgent* ag = agent(index);
  if (!ag) return;
  const float to[3] = {p.x, p.y, p.z};
  ag->corridor.movePosition(to, data_->query(), crowd_->getFilter(0));
  // The corridor stops at mesh edges, so its result may differ from p. Without the copy the agent
  // would keep its old position and the next step would start from there.
  dtVcopy(ag->npos, ag->corridor.getPos());
}

void NavCrowd::Remove(int index) {
  if (index >= 0) crowd_->removeAgent(index);
}

dtCrowdAgent* NavCrowd::agent(int index) { return index >= 0 ? crowd_->getEditableAgent(index) : nullptr; }

void NavCrowd::PlaceObstacles(float dt, const std::vector<NavMeshObstacle*>& obstacles) {
  std::erase_if(phantoms_, [&](const Phantom& p) {
    NavMeshObstacle* o = p.obstacle.get();
    // A phantom goes when its obstacle is destroyed, starts to carve or is no longer in the list;
    // its agent is removed too, which frees the slot.
    const bool gone = !o || o->carving || std::find(obstacles.begin(), obstacles.end(), o) == obstacles.end();
    if (gone) crowd_->removeAgent(p.index);
    return gone;
  });
  for (NavMeshObstacle* o : obstacles) {
    if (o->carving) continue;
    const Vector3 at = o->transform().position();
    auto it = std::find_if(phantoms_.begin(), phantoms_.end(), [&](const Phantom& p) { return p.obstacle.get() == o; });
    if (it == phantoms_.end()) {
      // Zeroed parameters leave maximum speed, acceleration and update flags at 0, which is what
      // keeps the phantom from steering.
      dtCrowdAgentParams params{};
      params.radius = o->footprintRadius();
      params.height = std::max(o->height, o->size.y);
      params.collisionQueryRange = params.radius * 4;
      params.pathOptimizationRange = params.radius * 4;
      const int index = Add(at, params);
      // If no agent could be added, nothing is recorded and the next update tries again.
      if (index >= 0) phantoms_.push_back({o, index, at});
      continue;
    }
    // It moves where its object is, with the speed that took, so agents can anticipate it.
    dtCrowdAgent* ag = crowd_->getEditableAgent(it->index);
    // Moving from x 1 to 1.5 in 0.25 seconds gives a speed of 2. A zero dt gives no speed instead
    // of a division by zero.
    const Vector3 v = dt > 0 ? (at - it->last) / dt : Vector3(0);
    // Only x and z follow the object; the height stays as the crowd has it.
    ag->npos[0] = at.x;
    ag->npos[2] = at.z;
    ag->vel[0] = ag->nvel[0] = v.x;
    ag->vel[2] = ag->nvel[2] = v.z;
    it->last = at;
  }
}

void NavCrowd::Update(float dt, const std::vector<NavMeshObstacle*>& obstacles) {
  // Obstacles are placed first so that agents avoid them where they are now. With a dt of 0 they
  // are still placed, but no agent is stepped.
  PlaceObstacles(dt, obstacles);
  if (dt > 0) crowd_->update(dt, nullptr);
}

}  // namespace engine
