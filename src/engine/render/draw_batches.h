#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/vertex_ranges.h"

namespace engine {

// A vertex of a merged draw: already in world space, coloured and lit. The colour has the
// framebuffer's eight bits a channel (0..255, RGBA): more would not show.
struct MergedVertex {
  Vector3 position;
  Vector2 uv;
  std::array<uint8_t, 4> color;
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

// What a camera shows outline shells with: they are pushed out in its pixels.
struct ShellView {
  Matrix4x4 viewProjection{1.0f};
  Vector2 viewportSize{1, 1};
  bool operator==(const ShellView&) const = default;
};

// Where merged vertices are kept between builds: the renderer's GPU buffer.
class MergedVertexStore {
 public:
  virtual ~MergedVertexStore() = default;
  // A new store of this many vertices; what it held is gone.
  virtual void Resize(uint32_t capacity) = 0;
  virtual void Write(uint32_t at, std::span<const MergedVertex> vertices) = 0;
};

// Turns a camera's sorted draw list into few draws, keeping the list's order. A software driver
// pays for every draw and every varying of every triangle, so small items in a row that differ
// only in colour, place and lighting (most of a scene) become one merged draw of pre-lit
// vertices; a run of copies of a larger mesh becomes one instanced draw; the rest draw alone.
// Outline shells merge with each other, pushed out on the CPU as the outline shader would.
// Merged vertices live in a store that the renderer keeps on the GPU: an item is placed and
// uploaded once, and while it stands still each build only lists its indices again.
class DrawBatches {
 public:
  // Meshes up to this many vertices are merged; larger ones save too little for their copy.
  static constexpr uint32_t kMaxMergedVertices = 4096;
  // Per instance: the model 4x4 then the normal 3x3 matrix.
  static constexpr int kInstanceFloats = 25;

  // The smallest store, in vertices.
  static constexpr uint32_t kMinStoreVertices = 8192;

  // What a build reads of an item's material, looked up once per item: materials find their
  // properties by name.
  struct MaterialLook {
    const Texture* texture = nullptr;
    Color color, emission;
  };

  // Placed vertices go to the store in pieces of up to this many.
  static constexpr uint32_t kWriteVertices = 4096;

  // Writes what it places anew into the store (none: nowhere).
  void Build(const DrawList& list, const LightingInputs& light, bool fog, const ShellView& view = {},
             MergedVertexStore* store = nullptr);

  const std::vector<DrawBatch>& batches() const { return batches_; }
  // The merged draws' indices, into the store.
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<float>& instanceData() const { return instanceData_; }
  // The store's size in vertices.
  uint32_t storeCapacity() const { return ranges_.capacity(); }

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
    ShellView shell;  // shells only: the camera they are pushed out for
    float outlineWidth;
    bool operator==(const MergeKey&) const = default;
  };
  struct MergeKeyHash {
    size_t operator()(const MergeKey& k) const;
  };
  // Where an item's vertices are in the store, kept while the item is drawn: most of a scene
  // stands still, and placing it again each frame would cost more than the draws it saves.
  struct Placed {
    uint32_t at = 0, count = 0;
    uint32_t shift = 0;  // from the mesh's indices to the store's
    uint64_t born = 0, used = 0;
  };

  // False when the store ran out of room; storeShortfall_ then says how much more was needed.
  bool Batch(const std::vector<DrawItem>& items, const LightingInputs& light, bool fog, const ShellView& view);
  void AddInstanced(const std::vector<DrawItem>& items, size_t first, size_t count);
  bool AddMerged(const DrawItem& item, const MaterialLook& look, const LightingInputs& light, const ShellView& view);
  // The vertices the item's submesh reaches, placed in world space, coloured and lit (a shell:
  // pushed out and in its flat colour), none when its indices leave the mesh; returns the
  // mesh's index of the first.
  static uint32_t Place(const DrawItem& item, const MaterialLook& look, const LightingInputs& light,
                        const ShellView& view, std::vector<MergedVertex>& vertices);
  void Forget(const MergeKey& key);
  void ForgetUnused();
  // A larger, empty store: what was placed is placed again.
  void GrowStore();
  void Resize(uint32_t capacity);
  // Sends the vertices waiting in pending_ to the store.
  void Flush();

  std::vector<DrawBatch> batches_;
  std::vector<uint32_t> indices_;
  std::vector<float> instanceData_;
  std::vector<uint32_t> order_;  // the items of the run being merged, in drawing order
  std::vector<MaterialLook> looks_;  // per item of the list
  std::unordered_map<MergeKey, Placed, MergeKeyHash> placed_;
  using PlacedEntry = std::pair<const MergeKey, Placed>;
  // Placed by the last two builds, so what moves is forgotten soon. Never swept with the rest,
  // which are all older.
  std::vector<PlacedEntry*> newborn_;
  std::vector<MergedVertex> scratch_;
  std::vector<MergedVertex> pending_;  // placed one after another, from pendingAt_ in the store
  uint32_t pendingAt_ = 0;
  MergedVertexStore* store_ = nullptr;
  VertexRanges ranges_;
  uint32_t storeShortfall_ = 0;
  LightingInputs placedLight_;
  uint64_t build_ = 0;
};

}  // namespace engine
