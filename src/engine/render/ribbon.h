#pragma once

#include <vector>

#include "engine/math/types.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"

namespace engine {

struct RibbonPoint {
  Vector3 position;  // world space
  float width = 0.1f;
  Color color;
};

// Appends a strip through the points that turns to face the camera: u runs along the strip from
// 0 to 1, v across it. A loop joins the last point back to the first.
void AppendRibbon(const std::vector<RibbonPoint>& points, bool loop, const RenderView& view, Mesh& mesh);

// Starts a frame's rebuild of a mesh made on the CPU.
void ResetDynamicMesh(Mesh& mesh);

}  // namespace engine
