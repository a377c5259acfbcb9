#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshData;
class NavMeshObstacle;

// The DetourCrowd that moves agents on one built mesh. Moving obstacles take part as agents
// that do not steer, so real agents avoid them.
class NavCrowd {
 public:
  static constexpr int kMaxAgents = 256;
  static constexpr int kRoutePolys = 256;

  explicit NavCrowd(std::shared_ptr<NavMeshData> data);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  const std::shared_ptr<NavMeshData>& data() const { return data_; }

  // The nearest point of the mesh within extents (half sizes) of p.
  bool Nearest(const Vector3& p, const Vector3& extents, Vector3* onMesh) const;
  // Adds an agent at p (snapped onto the mesh); -1 when p is not near the mesh.
  int Add(const Vector3& p, const dtCrowdAgentParams& params);
  // Sends the agent towards the mesh point nearest target; false (and *onMesh untouched) if none.
  // *routed tells whether a path (perhaps one ending short of the target) leads there now; the crowd
  // itself plans it at its next update.
  bool RequestTarget(int index, const Vector3& target, const Vector3& extents, Vector3* onMesh, bool* routed);
  // Moves the agent towards p along the mesh surface.
  void MoveAlongSurface(int index, const Vector3& p);
  void Remove(int index);
  dtCrowdAgent* agent(int index);
  dtCrowd& crowd() { return *crowd_; }

  // Places the obstacles that do not carve, drops those gone, then steps every agent.
  void Update(float dt, const std::vector<NavMeshObstacle*>& obstacles);

 private:
  struct Phantom {
    Ref<NavMeshObstacle> obstacle;
    int index;
    Vector3 last;
  };
  void PlaceObstacles(float dt, const std::vector<NavMeshObstacle*>& obstacles);

  std::shared_ptr<NavMeshData> data_;
  dtCrowd* crowd_;
  std::vector<Phantom> phantoms_;
};

}  // namespace engine
