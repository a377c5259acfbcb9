#pragma once

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {

// Something agents keep clear of. A carving obstacle cuts its footprint out of the mesh when a
// surface builds; one that does not carve is steered around by nearby agents as it moves.
class NavMeshObstacle : public Component {
 public:
  enum class Shape { Box, Cylinder };

  void Reflect(FieldVisitor& v) override;

  Shape shape = Shape::Box;
  Vector3 center{0};
  Vector3 size{1, 1, 1};  // Box, in the object's local space
  float radius = 0.5f;    // Cylinder, upright
  float height = 2;       // Cylinder
  bool carving = false;

  // The radius of the circle around the footprint, for steering.
  float footprintRadius() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
