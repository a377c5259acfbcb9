/*
 * Holds unowned pointers to the registered surfaces, agents and obstacles and advances them from a
 * hook on the Input phase. A step polls surfaces first, then runs the agents' BeforeStep, the
 * crowd updates and the agents' AfterStep, in that order. An object has to be removed before it is
 * destroyed, since its pointer is followed on later steps.
 */
#include "engine/navigation/navigation_system.h"

#include <algorithm>

#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/runtime.h"

namespace engine {

NavigationSystem::NavigationSystem() {
  Runtime::Current().AddHook(FramePhase::Input, [this] { Step(Runtime::Current().time().deltaTime()); });
}

NavigationSystem& NavigationSystem::Get() { return Runtime::Current().Service<NavigationSystem>(); }

void NavigationSystem::Add(NavMeshSurface& s) {
  // A second Add of the same object changes nothing, so nothing is polled or stepped twice in a
  // frame.
  if (std::find(surfaces_.begin(), surfaces_.end(), &s) == surfaces_.end()) surfaces_.push_back(&s);
}
void NavigationSystem::Remove(NavMeshSurface& s) { std::erase(surfaces_, &s); }
void NavigationSystem::Add(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
}
void NavigationSystem::Remove(NavMeshAgent& a) { std::erase(agents_, &a); }
void NavigationSystem::Add(NavMeshObstacle& o) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &o) == obstacles_.end()) obstacles_.push_back(&o);
}
void NavigationSystem::Remove(NavMeshObstacle& o) { std::erase(obstacles_, &o); }

// Surfaces without a crowd, or with no mesh point within extents, are passed over; on equal
// distances the surface added first wins. onMesh is written only when a crowd is found and must
// not be null.
NavCrowd* NavigationSystem::CrowdAt(const Vector3& p, const Vector3& extents, Vector3* onMesh) const {
  NavCrowd* best = nullptr;
  float bestDistance = 0;
  for (NavMeshSurface* s : surfaces_) {
    Vector3 candidate;
    if (!s->crowd() || !s->crowd()->Nearest(p, extents, &candidate)) continue;
    const float d = glm::length(candidate - p);
    if (!best || d < bestDistance) {
      best = s->crowd();
      bestDistance = d;
      *onMesh = candidate;
    }
  }
  return best;
}

void NavigationSystem::Release(NavCrowd& crowd) {
  for (NavMeshAgent* a : agents_)
    if (a->crowd_ == &crowd) a->Detach();
}

void NavigationSystem::Place() {
  for (NavMeshAgent* a : agents_) a->Attach();
}

void NavigationSystem::Step(float dt) {
  // Index loops: callbacks of finished builds may add or remove things.
  for (size_t i = 0; i < surfaces_.size(); ++i) surfaces_[i]->Poll();
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->BeforeStep();
  // An iterator loop, so surfaces_ must not change while the crowds update.
  for (NavMeshSurface* s : surfaces_)
    if (s->crowd()) s->crowd()->Update(dt, obstacles_);
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->AfterStep(dt);
}

}  // namespace engine
