#pragma once

#include "engine/math/types.h"
#include "engine/scene/component.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavCrowd;
class NavigationSystem;

// Walks its object over the navigation mesh of the surface it stands on, avoiding other agents
// and moving obstacles. The transform's x and z follow the agent, and its y the mesh (plus
// baseOffset). Moving the transform from game code puts the agent there.
class NavMeshAgent : public Component {
 public:
  ~NavMeshAgent() override;
  void Reflect(FieldVisitor& v) override;

  float speed = 3.5f;
  float angularSpeed = 120;  // degrees per second
  float acceleration = 8;
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;
  bool updatePosition = true;
  bool updateRotation = true;

  // Asks for a path to the point on the mesh nearest target; false when there is none nearby, and
  // refused (false, with a warning) while the agent is disabled. hasPath() is true at once when a
  // path leads there.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  bool hasPath() const;
  bool pathPending() const;
  // Along the path when it is known; otherwise straight to the destination.
  float remainingDistance() const;
  bool isOnNavMesh() const;
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  Vector3 velocity() const;
  Vector3 desiredVelocity() const;
  // Where the agent is on the mesh (the transform follows only with updatePosition).
  Vector3 nextPosition() const;
  // Moves the agent towards p along the mesh, as far as the mesh lets it.
  void SetNextPosition(const Vector3& p);
  void Move(const Vector3& offset) { SetNextPosition(nextPosition() + offset); }
  // Puts the agent at the mesh point nearest p, dropping its path.
  bool Warp(const Vector3& p);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  // Gets onto the mesh nearest the transform, if any; an unfinished trip carries on.
  void Attach();
  // Comes off the mesh, remembering the trip and the velocity.
  void Detach();
  void BeforeStep();
  void AfterStep(float dt);
  bool RequestTarget();
  ::dtCrowdAgentParams Params() const;
  ::dtCrowdAgent* live() const;
  void Write();

  NavCrowd* crowd_ = nullptr;
  int index_ = -1;
  Vector3 destination_{0};
  Vector3 target_{0};  // the destination's point on the mesh
  Vector3 carried_{0};
  bool hasDestination_ = false;
  bool routed_ = false;  // a path to target_ was found when it was requested
  bool arrived_ = false;
  bool stopped_ = false;
  Vector3 written_{0};  // the transform position as last set by the agent
};

}  // namespace engine
