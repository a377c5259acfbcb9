#pragma once

#include <string>

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace showcase {

// Lays out every model of a folder of assets/ (in name order) on a grid of plinths centred on its
// object, rows running away from the camera (-z is the front). Each model is scaled to fit its
// cell, stands on its plinth and carries its name in world text, so a new model file shows up
// without a scene edit.
class ModelGallery : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  std::string folder = "models";
  int columns = 10;
  float cellSize = 1;
  float rowSpacing = 1.25f;  // deeper than wide, so a tall model leaves the label behind it in view
  float fitSize = 0.7f;  // the largest side a model is scaled to
  float yaw = 180;       // models face +z; turned to face a camera looking along +z
  float maxScale = 4;    // small goods grow at most this much
  float plinthHeight = 0.05f;
  engine::Color plinthColor{0.93f, 0.91f, 0.86f, 1};
  float labelSize = 0.13f;
  engine::Color labelColor{0.2f, 0.22f, 0.28f, 1};

 private:
  void AddCell(const std::string& name, engine::Vector3 at);
  void Fit(engine::Transform& model) const;
};

}  // namespace showcase
