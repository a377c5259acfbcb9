#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"

namespace engine {

// A vertex of a merged draw: already in world space, coloured and lit.
struct MergedVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

// Items of a sorted draw list that go to the GPU as one draw.
struct DrawBatch {
  enum class Kind {
    Single,     // one item, drawn as it stands
    Instanced,  // copies of one mesh and material, placed by per-instance matrices
    Merged,     // items whose vertices were placed, coloured and lit on the CPU
  };
  Kind kind = Kind::Single;
  uint32_t firstItem = 0, itemCount = 1;
  // Instanced: the first copy's matrices in instanceData(). Merged: the index range in indices().
  uint32_t first = 0, count = 0;
  bool fog = false;  // merged: the items are lit and fog is on
};

// Turns a camera's sorted draw list into few draws, keeping the list's order. A software driver
// pays for every draw and every varying of every triangle, so small items in a row that differ
// only in colour, place and lighting (most of a scene) become one merged draw of pre-lit
// vertices; a run of copies of a larger mesh becomes one instanced draw; the rest draw alone.
class DrawBatches {
 public:
  // Meshes up to this many vertices are merged; larger ones save too little for their copy.
  static constexpr uint32_t kMaxMergedVertices = 4096;
  // Per instance: the model 4x4 then the normal 3x3 matrix.
  static constexpr int kInstanceFloats = 25;

  void Build(const DrawList& list, const LightingInputs& light, bool fog);

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<MergedVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<float>& instanceData() const { return instanceData_; }

 private:
  // What an item's merged vertices are made from: the same inputs give the same vertices.
  struct MergeKey {
    uint32_t slot, generation;  // the mesh, never mistaken for a later one at its address
    uint64_t version;
    SubMesh submesh;
    Matrix4x4 model;
    Color tint, emission;
    float inflate;
    bool lit, textured;
    bool operator==(const MergeKey&) const = default;
  };
  struct MergeKeyHash {
    size_t operator()(const MergeKey& k) const;
  };
  // An item's vertices and indices (from 0), kept while the item is drawn: most of a scene
  // stands still, and placing it again each frame would cost more than the draws it saves.
  struct Placed {
    std::vector<MergedVertex> vertices;
    std::vector<uint32_t> indices;
    uint64_t used = 0;
  };

  void AddInstanced(const std::vector<DrawItem>& items, size_t first, size_t count);
  void AddMerged(const DrawItem& item, const LightingInputs& light);
  // The vertices the item's submesh reaches, placed in world space, coloured and lit; none when
  // its indices leave the mesh.
  static void Place(const DrawItem& item, const LightingInputs& light, Placed& out);
  void ForgetUnused();

  std::vector<DrawBatch> batches_;
  std::vector<MergedVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<float> instanceData_;
  std::vector<uint32_t> order_;  // the items of the run being merged, in drawing order
  std::unordered_map<MergeKey, Placed, MergeKeyHash> placed_;
  LightingInputs placedLight_;
  uint64_t build_ = 0;
};

}  // namespace engine
