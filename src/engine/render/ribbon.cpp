/*
 * Turns a line of points into a strip facing the camera. Each point gives two vertices, half its
 * width to either side, and neighbouring pairs are joined by two triangles. AppendRibbon only
 * adds, so several ribbons can share a mesh; ResetDynamicMesh empties it before a rebuild for
 * another view.
 */
#include "engine/render/ribbon.h"

#include <glm/geometric.hpp>

#include "engine/render/camera.h"

namespace engine {

void ResetDynamicMesh(Mesh& mesh) {
  mesh.positions.clear();
  mesh.normals.clear();
  mesh.uvs.clear();
  mesh.colors.clear();
  mesh.indices.clear();
  mesh.MarkChanged();
}

void AppendRibbon(const std::vector<RibbonPoint>& input, bool loop, const RenderView& view, Mesh& mesh) {
  std::vector<RibbonPoint> pts = input;
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  if (pts.size() < 2) return;

  std::vector<float> along(pts.size(), 0);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i].position - pts[i - 1].position);
  // When all points coincide, 1 avoids a division by zero in u.
  const float total = along.back() > 0 ? along.back() : 1;
  const bool ortho = view.camera && view.camera->orthographic;
  const uint32_t base = uint32_t(mesh.positions.size());

  for (size_t i = 0; i < pts.size(); ++i) {
    // At a loop's seam the neighbours skip the repeated point: 4 points become 5, and indices 0
    // and 4 both use 3 and 1, so the two ends coincide.
    const size_t prev = i > 0 ? i - 1 : (loop ? pts.size() - 2 : 0);
    const size_t next = i + 1 < pts.size() ? i + 1 : (loop ? 1 : i);
    Vector3 tangent = pts[next].position - pts[prev].position;
    const Vector3 toCamera = ortho ? -view.forward : glm::normalize(view.position - pts[i].position);
    Vector3 side = glm::cross(tangent, toCamera);
    // A line running straight at the camera has no sideways direction of its own.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : view.right;
    const Vector3 half = side * (pts[i].width * 0.5f);
    const float u = along[i] / total;
    for (int s = 0; s < 2; ++s) {
      mesh.positions.push_back(pts[i].position + (s == 0 ? -half : half));
      mesh.normals.push_back(toCamera);
      mesh.uvs.emplace_back(u, float(s));
      mesh.colors.push_back(pts[i].color);
    }
  }
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    // With base 0, the first two points give triangles 0 1 3 and 0 3 2.
    const uint32_t a = base + i * 2, b = a + 1, c = a + 3, d = a + 2;
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
  }
}

}  // namespace engine
