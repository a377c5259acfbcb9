#pragma once

#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/mesh.h"

namespace engine {

// A strip left behind by a moving object: a point is added each time the object has moved
// minVertexDistance, and each point fades out `time` seconds after it was laid. The head takes
// the start width and colour, the tail the end ones.
class TrailRenderer : public RendererComponent {
 public:
  void Reflect(FieldVisitor& v) override;
  void LateUpdate() override;
  void Collect(const RenderView& view, DrawList& out) override;
  Bounds bounds() const override;

  float time = 5;
  float minVertexDistance = 0.1f;
  float startWidth = 0.2f, endWidth = 0;
  float widthMultiplier = 1;
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  bool emitting = true;

  void Clear() { points_.clear(); }
  int positionCount() const { return int(points_.size()); }
  Vector3 GetPosition(int index) const;

 protected:
  MaterialPtr DefaultMaterial() const override;

 private:
  struct Point {
    Vector3 position;
    double laidAt;
  };
  std::vector<Point> points_;  // oldest first
  std::shared_ptr<Mesh> strip_ = std::make_shared<Mesh>();
};

}  // namespace engine
