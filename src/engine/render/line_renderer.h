#pragma once

#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/mesh.h"
#include "engine/render/ribbon.h"

namespace engine {

// A camera-facing strip through a list of points, its width and colour blended from start to
// end. Points are in world space, or in the object's space when useWorldSpace is off.
class LineRenderer : public RendererComponent {
 public:
  void Reflect(FieldVisitor& v) override;
  void Collect(const RenderView& view, DrawList& out) override;
  Bounds bounds() const override;

  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::White(), endColor = Color::White();

  int positionCount() const { return int(positions.size()); }
  void SetPositionCount(int n) { positions.resize(size_t(std::max(0, n))); }
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

 protected:
  MaterialPtr DefaultMaterial() const override;
  // The line's points in world space with their widths and colours.
  std::vector<RibbonPoint> WorldPoints() const;
  // Builds a strip mesh and adds it to the effects pass with the given material.
  void AddRibbon(const std::vector<RibbonPoint>& points, const Material* material, Mesh& mesh,
                 const RenderView& view, DrawList& out) const;

 private:
  std::shared_ptr<Mesh> strip_ = std::make_shared<Mesh>();
};

// A line with a soft additive halo around it, brighter where it is drawn over: scanner beams,
// laser guides.
class GlowLine : public LineRenderer {
 public:
  void Reflect(FieldVisitor& v) override;
  void Collect(const RenderView& view, DrawList& out) override;

  Color glowColor{1, 0.2f, 0.2f, 1};
  float glowWidth = 4;       // halo width as a multiple of the line width
  float glowIntensity = 1;   // scales the halo colour

 private:
  std::shared_ptr<Mesh> halo_ = std::make_shared<Mesh>();
  std::shared_ptr<Material> haloMaterial_;
};

}  // namespace engine
