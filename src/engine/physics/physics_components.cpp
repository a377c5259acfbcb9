/*
 * Ties string names to the rigidbody, collider and joint types so that the registry can deal with
 * them by name; each string repeats its C++ class name, and a type left out here stays unknown to
 * it.
 */
#include "engine/physics/physics_components.h"

#include "engine/assets/component_registry.h"
#include "engine/physics/joints.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Add<Rigidbody>("Rigidbody");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.Add<CylinderCollider>("CylinderCollider");
  registry.Add<MeshCollider>("MeshCollider");
  registry.Add<HingeJoint>("HingeJoint");
  registry.Add<FixedJoint>("FixedJoint");
  registry.Add<ConeTwistJoint>("ConeTwistJoint");
}

}  // namespace engine
