#include "engine/render/draw_batches.h"

#include <algorithm>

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

bool Mergeable(const DrawItem& item) {
  const Mesh& m = *item.mesh;
  if (item.outline || m.positions.size() > DrawBatches::kMaxMergedVertices) return false;
  return !item.material->mainTexture() || m.uvs.size() == m.positions.size();
}

// Items that a merged draw can hold together: same pass, blending, texture and fog; textured
// items keep their emission in the shader, since it adds after the texture.
bool SameMergedState(const DrawItem& a, const DrawItem& b, bool fog) {
  const Material &ma = *a.material, &mb = *b.material;
  if (a.pass != b.pass || ma.blendMode != mb.blendMode || ma.mainTexture() != mb.mainTexture() ||
      (fog && ma.lit) != (fog && mb.lit))
    return false;
  return !ma.mainTexture() || ma.emission() == mb.emission();
}

bool SameLight(const LightingInputs& a, const LightingInputs& b) {
  return a.lightDirection == b.lightDirection && a.lightColor == b.lightColor && a.ambient == b.ambient;
}

// Two opaque items that can be one instanced draw.
bool SameCopy(const DrawItem& a, const DrawItem& b) {
  return a.pass == DrawPass::Opaque && b.pass == DrawPass::Opaque && !a.outline && !b.outline && a.mesh == b.mesh &&
         a.submesh == b.submesh && a.material == b.material && a.inflate == b.inflate;
}

}  // namespace

size_t DrawBatches::MergeKeyHash::operator()(const MergeKey& k) const {
  // FNV-1a over the fields that change between items; the key's padding is left out.
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(&k.slot, sizeof k.slot);
  mix(&k.version, sizeof k.version);
  mix(&k.submesh.firstIndex, sizeof k.submesh.firstIndex);
  mix(&k.model[3], sizeof(Vector4));
  mix(&k.tint, sizeof k.tint);
  return size_t(h);
}

void DrawBatches::Build(const DrawList& list, const LightingInputs& light, bool fog) {
  ++build_;
  if (!SameLight(light, placedLight_)) {
    placed_.clear();
    placedLight_ = light;
  }
  batches_.clear();
  vertices_.clear();
  indices_.clear();
  instanceData_.clear();
  const std::vector<DrawItem>& items = list.items();
  for (size_t i = 0; i < items.size();) {
    if (Mergeable(items[i])) {
      DrawBatch b{DrawBatch::Kind::Merged, uint32_t(i), 0, uint32_t(indices_.size()), 0,
                  fog && items[i].material->lit};
      size_t j = i + 1;
      while (j < items.size() && Mergeable(items[j]) && SameMergedState(items[i], items[j], fog)) ++j;
      // One draw holds items of many materials, so its opaque ones can go strictly nearest
      // first: what they hide then fails the depth test before it is shaded.
      order_.resize(j - i);
      for (size_t k = i; k < j; ++k) order_[k - i] = uint32_t(k);
      if (items[i].pass == DrawPass::Opaque)
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t a, uint32_t c) { return items[a].viewDepth < items[c].viewDepth; });
      for (uint32_t k : order_) AddMerged(items[k], light);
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
  ForgetUnused();
}

void DrawBatches::ForgetUnused() {
  // Kept over a few builds: a frame builds once per camera.
  constexpr uint64_t kKeepBuilds = 8;
  if (build_ % kKeepBuilds) return;
  for (auto it = placed_.begin(); it != placed_.end();)
    it = build_ - it->second.used > kKeepBuilds ? placed_.erase(it) : std::next(it);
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

void DrawBatches::AddMerged(const DrawItem& item, const LightingInputs& light) {
  const Material& mat = *item.material;
  const MergeKey key{item.mesh->slot(), item.mesh->generation(), item.mesh->version(), item.submesh, item.model, mat.color(), mat.emission(), item.inflate,
                     mat.lit, mat.mainTexture() != nullptr};
  Placed& p = placed_[key];
  if (p.used == 0) Place(item, light, p);
  p.used = build_;
  const uint32_t base = uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), p.vertices.begin(), p.vertices.end());
  const size_t at = indices_.size();
  indices_.resize(at + p.indices.size());
  for (size_t k = 0; k < p.indices.size(); ++k) indices_[at + k] = p.indices[k] + base;
}

// The mesh shader's lighting and colouring, per vertex: on flat low-poly faces it is the same
// picture, and the GPU then interpolates one colour instead of a normal.
void DrawBatches::Place(const DrawItem& item, const LightingInputs& light, Placed& out) {
  out.vertices.clear();
  out.indices.clear();
  const VertexRange range = RangeOf(item);
  if (!range.ok) return;
  const uint32_t lo = range.lo, hi = range.hi;
  const Mesh& m = *item.mesh;
  const Material& mat = *item.material;
  const bool textured = mat.mainTexture() != nullptr;
  const bool colors = m.colors.size() == m.positions.size(), normals = m.normals.size() == m.positions.size();
  const Color tint = mat.color(), emission = mat.emission();
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  const Vector3 toLight = -glm::normalize(light.lightDirection);
  out.vertices.reserve(hi - lo + 1);
  for (uint32_t v = lo; v <= hi; ++v) {
    const Vector3 n = normals ? m.normals[v] : Vector3(0);
    const Vector3 world(item.model * Vector4(m.positions[v] + n * item.inflate, 1));
    Color c = tint;
    if (colors) c = {c.r * m.colors[v].r, c.g * m.colors[v].g, c.b * m.colors[v].b, c.a * m.colors[v].a};
    float diffuse = 0;
    if (mat.lit) {
      const Vector3 turned = normalMatrix * n;
      const float len = glm::length(turned);
      const float wrap = std::max(0.0f, (len > 1e-12f ? glm::dot(turned / len, toLight) : 0.0f) * 0.5f + 0.5f);
      diffuse = wrap * wrap;
    }
    // Textured items are lit here, and get their emission and clamp after the texture.
    const auto shade = [&](float a, float l, float amb, float e) {
      const float lit = mat.lit ? a * (amb + l * diffuse) : a;
      return textured ? lit : std::min(1.0f, lit + e);
    };
    c = {shade(c.r, light.lightColor.r, light.ambient.r, emission.r),
         shade(c.g, light.lightColor.g, light.ambient.g, emission.g),
         shade(c.b, light.lightColor.b, light.ambient.b, emission.b), c.a};
    out.vertices.push_back({world, textured ? m.uvs[v] : Vector2(0), c});
  }
  const auto first = m.indices.begin() + item.submesh.firstIndex;
  out.indices.assign(first, first + item.submesh.indexCount);
  for (uint32_t& i : out.indices) i -= lo;
}

}  // namespace engine
