#pragma once

#include "engine/navigation/nav_mesh_build.h"

namespace engine {

class GameObject;

// What a surface builds from: every enabled, solid collider under root that does not move by
// physics (static, or on a kinematic body) and is not on an agent, plus the footprints of the
// carving obstacles under it. Boxes go in exactly; round shapes as prisms or boxes around them.
NavMeshGeometry CollectNavMeshGeometry(const GameObject& root);

}  // namespace engine
