#pragma once

#include <vector>

#include "engine/math/types.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Camera;
class RenderWorld;

// What a camera sees from: the facts drawables need to face, sort and cull.
struct RenderView {
  const Camera* camera = nullptr;
  Vector3 position{0, 0, 0};
  Vector3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  Matrix4x4 view{1.0f}, projection{1.0f};
  int pixelWidth = 1, pixelHeight = 1;
  int cullingMask = ~0;
  const RenderWorld* world = nullptr;  // the runtime's, for which effects are in use
  Vector4 frustum[6];  // planes (normal, distance) facing inwards, in world space

  static RenderView Of(const Camera& camera);
  // False when the sphere lies wholly outside the view (it cannot be seen).
  bool SeesSphere(const Vector3& center, float radius) const;
  // About how many pixels the sphere spans on screen (its diameter where it stands).
  float PixelsAcross(const Vector3& center, float radius) const;
};

enum class DrawPass { Opaque, Transparent, Effects };

// One submesh drawn with one material. Pointers stay valid until the frame is drawn.
struct DrawItem {
  const Mesh* mesh = nullptr;
  SubMesh submesh;
  const Material* material = nullptr;
  Matrix4x4 model{1.0f};
  DrawPass pass = DrawPass::Opaque;
  float inflate = 0;        // offset along normals in object units (MeshBulge)
  bool outline = false;     // the shell of an outline: back faces pushed out by outlineWidth pixels
  Color outlineColor;
  float outlineWidth = 0;
  float viewDepth = 0;      // distance along the view direction, for back-to-front sorting
  int sortingOrder = 0;     // blended items: higher draws later, before depth is looked at
};

class DrawList {
 public:
  void Add(const DrawItem& item);
  // Opaque by material, then transparent and effects by sorting order and back to front.
  void Sort();
  void Clear() { items_.clear(); }
  const std::vector<DrawItem>& items() const { return items_; }
  size_t Count(DrawPass pass) const;

 private:
  // Where an item goes, worked out once per item instead of in every comparison.
  struct SortKey {
    DrawPass pass;
    int renderQueue;
    bool outline;
    float materialNearest, meshNearest;  // opaque: nearest depth of the item's material, mesh
    const Material* material;
    const Mesh* mesh;
    float viewDepth;
    int sortingOrder;
    uint32_t index;  // ties keep the order of adding
  };
  struct Grouped {
    const Material* material;
    const Mesh* mesh;
    float viewDepth;
    uint32_t index;
  };
  void FindNearest();
  std::vector<DrawItem> items_;
  // Kept between frames for their storage.
  std::vector<SortKey> keys_;
  std::vector<Grouped> grouped_;
  std::vector<DrawItem> sorted_;
};

}  // namespace engine
