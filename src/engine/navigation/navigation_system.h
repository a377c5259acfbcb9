#pragma once

#include <memory>
#include <vector>

#include "engine/math/types.h"

namespace engine {

class NavCrowd;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

// Runtime service: the surfaces, agents and obstacles, stepped at the start of each frame (so
// Update sees where agents are this frame).
class NavigationSystem {
 public:
  NavigationSystem();
  static NavigationSystem& Get();

  void Add(NavMeshSurface& s);
  void Remove(NavMeshSurface& s);
  void Add(NavMeshAgent& a);
  void Remove(NavMeshAgent& a);
  void Add(NavMeshObstacle& o);
  void Remove(NavMeshObstacle& o);

  // The crowd whose mesh is nearest p within extents, and that point.
  NavCrowd* CrowdAt(const Vector3& p, const Vector3& extents, Vector3* onMesh) const;
  // A surface is about to replace (or drop) its crowd: its agents come off it first.
  void Release(NavCrowd& crowd);
  // A surface has a new crowd: agents not on any mesh try to get on.
  void Place();

  void Step(float dt);

 private:
  std::vector<NavMeshSurface*> surfaces_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
};

}  // namespace engine
