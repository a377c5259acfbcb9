#include "engine/render/draw_batches.h"

#include <algorithm>
#include <bit>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

struct VertexRange {
  uint32_t lo = 0, hi = 0;
  bool ok = false;
};

// The vertices a submesh's indices reach; not ok when they leave the mesh.
VertexRange RangeOf(const DrawItem& item) {
  const std::vector<uint32_t>& idx = item.mesh->indices;
  const size_t end = size_t(item.submesh.firstIndex) + item.submesh.indexCount;
  if (end > idx.size() || item.submesh.indexCount == 0) return {};
  const auto [lo, hi] = std::minmax_element(idx.begin() + item.submesh.firstIndex, idx.begin() + ptrdiff_t(end));
  return {*lo, *hi, *hi < item.mesh->positions.size()};
}

using Look = DrawBatches::MaterialLook;

bool Mergeable(const DrawItem& item, const Look& look) {
  const Mesh& m = *item.mesh;
  if (m.positions.size() > DrawBatches::kMaxMergedVertices) return false;
  return item.outline || !look.texture || m.uvs.size() == m.positions.size();
}

// Items that a merged draw can hold together: same pass, blending, texture and fog; textured
// items keep their emission in the shader, since it adds after the texture. Shells, flat and
// culled the other way, go only with shells.
bool SameMergedState(const DrawItem& a, const Look& la, const DrawItem& b, const Look& lb, bool fog) {
  if (a.outline || b.outline) return a.outline == b.outline && a.pass == b.pass;
  const Material &ma = *a.material, &mb = *b.material;
  if (a.pass != b.pass || ma.blendMode != mb.blendMode || la.texture != lb.texture || (fog && ma.lit) != (fog && mb.lit))
    return false;
  return !la.texture || la.emission == lb.emission;
}

// Textured items' light is clamped here, before their texture multiplies it: a scene lit
// brighter than white shows textures a little darker than the mesh shader.
std::array<uint8_t, 4> PackedColor(const Color& c) {
  const auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

bool SameLight(const LightingInputs& a, const LightingInputs& b) {
  return a.lightDirection == b.lightDirection && a.lightColor == b.lightColor && a.ambient == b.ambient;
}

// Two opaque items that can be one instanced draw.
bool SameCopy(const DrawItem& a, const DrawItem& b) {
  return a.pass == DrawPass::Opaque && b.pass == DrawPass::Opaque && !a.outline && !b.outline && a.mesh == b.mesh &&
         a.submesh == b.submesh && a.material == b.material && a.inflate == b.inflate;
}

// The mesh shader's lighting and colouring, per vertex: on flat low-poly faces it is the same
// picture, and the GPU then interpolates one colour instead of a normal.
void PlaceLitVertices(const DrawItem& item, const Look& look, const LightingInputs& light, const VertexRange& range,
                      std::vector<MergedVertex>& out) {
  const Mesh& m = *item.mesh;
  const bool lit = item.material->lit, textured = look.texture != nullptr;
  const bool colors = m.colors.size() == m.positions.size(), normals = m.normals.size() == m.positions.size();
  const Vector4 tint(look.color.r, look.color.g, look.color.b, look.color.a);
  const Vector3 ambient(light.ambient.r, light.ambient.g, light.ambient.b);
  const Vector3 sun(light.lightColor.r, light.lightColor.g, light.lightColor.b);
  const Vector3 emission(look.emission.r, look.emission.g, look.emission.b);
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  const Vector3 x(item.model[0]), y(item.model[1]), z(item.model[2]), origin(item.model[3]);
  const Vector3 toLight = -glm::normalize(light.lightDirection);
  const size_t at = out.size();
  out.resize(at + (range.hi - range.lo + 1));
  MergedVertex* placed = out.data() + at;
  for (uint32_t v = range.lo; v <= range.hi; ++v) {
    const Vector3 n = normals ? m.normals[v] : Vector3(0);
    const Vector3 p = m.positions[v] + n * item.inflate;
    Vector4 c = tint;
    if (colors) c *= Vector4(m.colors[v].r, m.colors[v].g, m.colors[v].b, m.colors[v].a);
    Vector3 rgb(c);
    if (lit) {
      const Vector3 turned = normalMatrix * n;
      const float len2 = glm::dot(turned, turned);
      const float facing = len2 > 1e-24f ? glm::dot(turned, toLight) / std::sqrt(len2) : 0.0f;
      const float wrap = std::max(0.0f, facing * 0.5f + 0.5f);
      rgb *= ambient + sun * (wrap * wrap);
    }
    // Textured items are lit here, and get their emission and clamp after the texture.
    if (!textured) rgb = glm::min(rgb + emission, Vector3(1));
    *placed++ = {x * p.x + y * p.y + z * p.z + origin, textured ? m.uvs[v] : Vector2(0),
                 PackedColor({rgb.x, rgb.y, rgb.z, c.w})};
  }
}

// The outline shader's shell, per vertex: pushed out along the normal as the screen shows it,
// by the width in the camera's pixels, then taken back to world space, where the merged draw's
// view-projection brings it to the same place on screen at the same depth.
void PlaceShellVertices(const DrawItem& item, const ShellView& view, const VertexRange& range,
                        std::vector<MergedVertex>& out) {
  const Mesh& m = *item.mesh;
  const bool normals = m.normals.size() == m.positions.size();
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  const Matrix4x4 mvp = view.viewProjection * item.model;
  const glm::dmat4 back = glm::inverse(glm::dmat4(view.viewProjection));
  const Vector2 push = item.outlineWidth * 2.0f / view.viewportSize;
  const std::array<uint8_t, 4> color = PackedColor(item.outlineColor);
  for (uint32_t v = range.lo; v <= range.hi; ++v) {
    const Vector3 n = normals ? m.normals[v] : Vector3(0);
    Vector4 clip = mvp * Vector4(m.positions[v] + n * item.inflate, 1);
    const Vector3 turned = normalMatrix * n;
    const float len = glm::length(turned);
    const Vector2 dir(view.viewProjection * Vector4(len > 0 ? turned / len : Vector3(0), 0));
    const float across = glm::length(dir);
    if (across > 1e-6f) clip += Vector4(dir / across * push * clip.w, 0, 0);
    const glm::dvec4 world = back * glm::dvec4(clip);
    out.push_back({Vector3(glm::dvec3(world) / world.w), Vector2(0), color});
  }
}

}  // namespace

size_t DrawBatches::MergeKeyHash::operator()(const MergeKey& k) const {
  // The fields that tell items apart, a word at a time; the key's padding is left out.
  uint64_t h = 0x9e3779b97f4a7c15ull;
  const auto mix = [&h](uint64_t word) {
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  };
  const auto bits = [](float f) { return uint64_t(std::bit_cast<uint32_t>(f)); };
  mix(uint64_t(k.slot) << 32 | k.submesh.firstIndex);
  mix(k.version);
  mix(bits(k.model[3].x) << 32 | bits(k.model[3].y));
  mix(bits(k.model[3].z) << 32 | bits(k.tint.r));
  mix(bits(k.tint.g) << 32 | bits(k.tint.b));
  return size_t(h);
}

void DrawBatches::Build(const DrawList& list, const LightingInputs& light, bool fog, const ShellView& view,
                        MergedVertexStore* store) {
  ++build_;
  if (store != store_) {
    store_ = store;
    Resize(std::max(ranges_.capacity(), kMinStoreVertices));
  } else if (!SameLight(light, placedLight_)) {
    Resize(std::max(ranges_.capacity(), kMinStoreVertices));
  }
  placedLight_ = light;
  if (!Batch(list.items(), light, fog, view)) {
    GrowStore();
    Batch(list.items(), light, fog, view);  // an empty store with room for all of it cannot run out
  }
  Flush();
  ForgetUnused();
}

void DrawBatches::Resize(uint32_t capacity) {
  placed_.clear();
  newborn_.clear();
  pending_.clear();
  pending_.reserve(kWriteVertices);
  ranges_.Reset(capacity);
  if (store_) store_->Resize(capacity);
}

void DrawBatches::Flush() {
  if (store_ && !pending_.empty()) store_->Write(pendingAt_, pending_);
  pending_.clear();
}

bool DrawBatches::Batch(const std::vector<DrawItem>& items, const LightingInputs& light, bool fog,
                        const ShellView& view) {
  batches_.clear();
  indices_.clear();
  instanceData_.clear();
  storeShortfall_ = 0;
  looks_.resize(items.size());
  size_t mergedIndices = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Material& m = *items[i].material;
    looks_[i] = {m.mainTexture(), m.color(), m.emission()};
    if (Mergeable(items[i], looks_[i])) mergedIndices += items[i].submesh.indexCount;
  }
  indices_.reserve(mergedIndices);  // exactly: a doubled reserve would hold a second copy's worth
  bool fits = true;
  for (size_t i = 0; i < items.size();) {
    if (Mergeable(items[i], looks_[i])) {
      DrawBatch b{DrawBatch::Kind::Merged, uint32_t(i), 0, uint32_t(indices_.size()), 0,
                  fog && items[i].material->lit && !items[i].outline};
      size_t j = i + 1;
      while (j < items.size() && Mergeable(items[j], looks_[j]) && SameMergedState(items[i], looks_[i], items[j], looks_[j], fog))
        ++j;
      // One draw holds items of many materials, so its opaque ones can go strictly nearest
      // first: what they hide then fails the depth test before it is shaded.
      order_.resize(j - i);
      for (size_t k = i; k < j; ++k) order_[k - i] = uint32_t(k);
      if (items[i].pass == DrawPass::Opaque)
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t a, uint32_t c) { return items[a].viewDepth < items[c].viewDepth; });
      for (uint32_t k : order_) fits = AddMerged(items[k], looks_[k], light, view) && fits;
      b.itemCount = uint32_t(j - i);
      b.count = uint32_t(indices_.size()) - b.first;
      batches_.push_back(b);
      i = j;
      continue;
    }
    size_t n = 1;
    while (i + n < items.size() && SameCopy(items[i], items[i + n])) ++n;
    if (n > 1)
      AddInstanced(items, i, n);
    else
      batches_.push_back({DrawBatch::Kind::Single, uint32_t(i), 1});
    i += n;
  }
  return fits;
}

void DrawBatches::GrowStore() {
  // Room for what was kept, what did not fit and half as much again: what moves is placed anew
  // each build and kept for two, and each growth places everything again.
  const uint64_t need = uint64_t(ranges_.used()) + storeShortfall_;
  uint64_t capacity = std::max<uint64_t>({kMinStoreVertices, ranges_.capacity() + ranges_.capacity() / 4, need + need / 2});
  constexpr uint64_t kStep = 4096;
  capacity = (capacity + kStep - 1) / kStep * kStep;
  Resize(uint32_t(capacity));
}

void DrawBatches::Forget(const MergeKey& key) {
  const auto it = placed_.find(key);
  if (it == placed_.end()) return;
  ranges_.Give(it->second.at, it->second.count);
  placed_.erase(it);
}

void DrawBatches::ForgetUnused() {
  // What was drawn only in the build that placed it, and not in the two since, has most likely
  // moved on (a moved item is a new one here): it goes soon, or what moves would fill the store.
  constexpr uint64_t kKeepNewborn = 2;
  size_t young = 0;
  for (PlacedEntry* entry : newborn_) {
    const Placed& p = entry->second;
    if (build_ - p.born < kKeepNewborn)
      newborn_[young++] = entry;
    else if (p.used == p.born)
      Forget(entry->first);
  }
  newborn_.resize(young);
  // The rest is kept over a few builds: a frame builds once per camera.
  constexpr uint64_t kKeepBuilds = 8;
  if (build_ % kKeepBuilds) return;
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (build_ - it->second.used <= kKeepBuilds) {
      ++it;
      continue;
    }
    ranges_.Give(it->second.at, it->second.count);
    it = placed_.erase(it);
  }
}

void DrawBatches::AddInstanced(const std::vector<DrawItem>& items, size_t first, size_t count) {
  batches_.push_back({DrawBatch::Kind::Instanced, uint32_t(first), uint32_t(count),
                      uint32_t(instanceData_.size() / kInstanceFloats), uint32_t(count)});
  for (size_t k = first; k < first + count; ++k) {
    const Matrix4x4& model = items[k].model;
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    instanceData_.insert(instanceData_.end(), glm::value_ptr(model), glm::value_ptr(model) + 16);
    instanceData_.insert(instanceData_.end(), glm::value_ptr(normal), glm::value_ptr(normal) + 9);
  }
}

bool DrawBatches::AddMerged(const DrawItem& item, const MaterialLook& look, const LightingInputs& light,
                            const ShellView& view) {
  const Mesh& mesh = *item.mesh;
  const MergeKey key = item.outline ? MergeKey{mesh.slot(), mesh.generation(), mesh.version(), item.submesh, item.model,
                                               item.outlineColor, Color::Black(), item.inflate, false, false, view,
                                               item.outlineWidth}
                                    : MergeKey{mesh.slot(), mesh.generation(), mesh.version(), item.submesh, item.model,
                                               look.color, look.emission, item.inflate, item.material->lit,
                                               look.texture != nullptr, {}, 0};
  const auto [it, added] = placed_.try_emplace(key);
  Placed& p = it->second;
  if (added) {
    const uint32_t first = Place(item, look, light, view, scratch_);
    const std::optional<uint32_t> at = ranges_.Take(uint32_t(scratch_.size()));
    if (!at) {
      storeShortfall_ += uint32_t(scratch_.size());
      placed_.erase(it);
      return false;
    }
    p.at = *at;
    p.count = uint32_t(scratch_.size());
    p.shift = p.at - first;
    p.born = build_;
    newborn_.push_back(&*it);
    // Items placed one after another mostly land one after another: one write for the lot.
    if (pendingAt_ + pending_.size() != p.at || pending_.size() + scratch_.size() > kWriteVertices) {
      Flush();
      pendingAt_ = p.at;
    }
    pending_.insert(pending_.end(), scratch_.begin(), scratch_.end());
  }
  p.used = build_;
  if (p.count == 0) return true;
  // The mesh's own indices, moved to where its vertices are in the store (mod 2^32).
  const uint32_t count = item.submesh.indexCount, shift = p.shift;
  const uint32_t* from = mesh.indices.data() + item.submesh.firstIndex;
  const size_t at = indices_.size();
  indices_.insert(indices_.end(), from, from + count);
  for (uint32_t *to = indices_.data() + at, *end = to + count; to != end; ++to) *to += shift;
  return true;
}

uint32_t DrawBatches::Place(const DrawItem& item, const MaterialLook& look, const LightingInputs& light,
                            const ShellView& view, std::vector<MergedVertex>& vertices) {
  vertices.clear();
  const VertexRange range = RangeOf(item);
  if (!range.ok) return 0;
  vertices.reserve(range.hi - range.lo + 1);
  if (item.outline)
    PlaceShellVertices(item, view, range, vertices);
  else
    PlaceLitVertices(item, look, light, range, vertices);
  return range.lo;
}

}  // namespace engine
