#include "showcase/static_batch.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace showcase {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

constexpr const char* kHolder = "Baked";

bool Plain(const engine::Material& m) {
  return m.blendMode == engine::BlendMode::Opaque && m.lit && !m.mainTexture() && m.emission() == Color::Black();
}

// Appends one submesh of a part, placed by `toRoot` and painted with the material's colour
// (untextured, so without uvs).
void Append(const engine::Mesh& part, const engine::SubMesh& sub, const Matrix4x4& toRoot, const Color& color,
            engine::Mesh& out) {
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(toRoot));
  const bool mirrored = glm::determinant(glm::mat3(toRoot)) < 0;
  std::vector<int> remap(part.positions.size(), -1);
  std::vector<uint32_t> triangle;
  for (uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; ++i) {
    const uint32_t v = part.indices[i];
    if (remap[v] < 0) {
      remap[v] = int(out.positions.size());
      out.positions.push_back(Vector3(toRoot * engine::Vector4(part.positions[v], 1)));
      out.normals.push_back(glm::normalize(normalMatrix * part.normals[v]));
      const Color vertex = v < part.colors.size() ? part.colors[v] : Color::White();
      out.colors.push_back({color.r * vertex.r, color.g * vertex.g, color.b * vertex.b, color.a * vertex.a});
    }
    triangle.push_back(uint32_t(remap[v]));
    if (triangle.size() < 3) continue;
    // A mirroring transform turns the winding inside out; swapping two corners puts it back.
    if (mirrored) std::swap(triangle[1], triangle[2]);
    out.indices.insert(out.indices.end(), triangle.begin(), triangle.end());
    triangle.clear();
  }
}

// A part to bake: its mesh, placed in the root's space, with one colour per submesh. Levels are
// made when first drawn, after the part may have moved or gone, so the part is kept as it was.
struct BakedPart {
  engine::MeshPtr mesh;
  Matrix4x4 toRoot;
  std::vector<Color> colors;
  float across;  // its bounding sphere's diameter in the root's space
};

struct Bake {
  std::vector<BakedPart> parts;
  float across = 0;  // the baked mesh's bounding diameter
};

// Sizes on screen (bounding sphere, pixels across) the baked detail levels are made for: each is
// drawn from the next size up to its own, its parts at the detail each would take at that size.
constexpr float kLevelPixels[] = {256, 181, 128, 90, 64, 45, 32};
constexpr float kFull = std::numeric_limits<float>::infinity();

// A part at the detail it would take where the whole bake spans that many pixels. Its arrays are
// read through ReadArrays: shapes let go after baking are not kept again for one reading.
const engine::Mesh& PartAt(const Bake& bake, const BakedPart& p, float pixels) {
  return pixels == kFull ? *p.mesh : p.mesh->PickFor(pixels * p.across / bake.across);
}

// What a level will hold, found without making it: its sizes, to reserve them exactly, and the
// bounds its positions will have.
struct LevelShape {
  size_t vertices = 0, indices = 0;
  engine::Bounds bounds;
};

LevelShape Measure(const Bake& bake, float pixels) {
  LevelShape shape;
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  std::vector<bool> seen;
  for (const BakedPart& p : bake.parts) PartAt(bake, p, pixels).ReadArrays([&](const engine::Mesh& m) {
    for (size_t s = 0; s < m.subMeshCount(); ++s) {
      const engine::SubMesh sub = m.GetSubMesh(s);
      seen.assign(m.positions.size(), false);
      for (uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; ++i) {
        const uint32_t v = m.indices[i];
        if (seen[v]) continue;
        seen[v] = true;
        ++shape.vertices;
        const Vector3 at(p.toRoot * engine::Vector4(m.positions[v], 1));  // as Append places it
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
      }
      shape.indices += sub.indexCount / 3 * 3;
    }
  });
  if (shape.vertices > 0) shape.bounds = engine::Bounds::FromMinMax(lo, hi);
  return shape;
}

// A level of the bake whose arrays are made when it is first drawn.
std::shared_ptr<engine::Mesh> Level(const std::shared_ptr<const Bake>& bake, float pixels, const LevelShape& shape,
                                    std::string name) {
  auto level = std::make_shared<engine::Mesh>();
  level->name = std::move(name);
  level->MakeOnDemand(shape.bounds, [bake, pixels, shape](engine::Mesh& out) {
    out.positions.reserve(shape.vertices);
    out.normals.reserve(shape.vertices);
    out.colors.reserve(shape.vertices);
    out.indices.reserve(shape.indices);
    for (const BakedPart& p : bake->parts) PartAt(*bake, p, pixels).ReadArrays([&](const engine::Mesh& m) {
      for (size_t i = 0; i < m.subMeshCount(); ++i) Append(m, m.GetSubMesh(i), p.toRoot, p.colors[i], out);
    });
  });
  return level;
}

using BakedSet = std::unordered_set<const engine::Component*>;

// Whether `t` holds nothing and leads to nothing but what was baked.
bool OnlyBaked(const engine::Transform& t, const BakedSet& baked) {
  for (const auto& c : t.gameObject().components())
    if (c.get() != &t && !baked.count(c.get())) return false;
  for (const engine::Transform* child : t.children())
    if (!OnlyBaked(*child, baked)) return false;
  return true;
}

// The baked mesh keeps what it needs of the parts, so they go: whole objects where nothing else
// is on or below them, elsewhere just their filters and renderers.
void RemoveBaked(const engine::Transform& t, const BakedSet& baked) {
  for (engine::Transform* child : t.children()) {
    if (OnlyBaked(*child, baked)) {
      engine::Destroy(&child->gameObject());
      continue;
    }
    for (const auto& c : child->gameObject().components())
      if (baked.count(c.get())) engine::Destroy(c.get());
    RemoveBaked(*child, baked);
  }
}

}  // namespace

int BakeStaticParts(engine::GameObject& root) {
  const Matrix4x4 fromWorld = root.transform().worldToLocalMatrix();
  const engine::Transform* earlier = root.transform().Find(kHolder);
  auto bake = std::make_shared<Bake>();
  BakedSet done;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::MeshFilter* filter = r->GetComponent<engine::MeshFilter>();
    const engine::MeshPtr mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || !r->enabled() || &r->transform() == earlier) continue;
    bool plain = true;
    for (size_t i = 0; i < mesh->subMeshCount(); ++i) plain = plain && Plain(*r->MaterialFor(i));
    if (!plain) continue;
    BakedPart part{mesh, fromWorld * r->transform().localToWorldMatrix(), {}, 0};
    for (size_t i = 0; i < mesh->subMeshCount(); ++i) part.colors.push_back(r->MaterialFor(i)->color());
    part.across = glm::length(mesh->bounds().Transformed(part.toRoot).size());
    bake->parts.push_back(std::move(part));
    r->SetEnabled(false);
    done.insert(r);
    done.insert(filter);
  }
  if (bake->parts.empty()) return 0;
  bake->parts.shrink_to_fit();  // kept until the last level is made
  for (const auto& c : root.components())
    if (done.count(c.get())) engine::Destroy(c.get());
  RemoveBaked(root.transform(), done);

  const LevelShape full = Measure(*bake, kFull);
  bake->across = std::max(glm::length(full.bounds.size()), 1e-6f);
  std::shared_ptr<engine::Mesh> baked = Level(bake, kFull, full, root.name() + " (baked)");
  // Levels that would come out no coarser than the one before are left out; that one serves
  // their sizes.
  std::shared_ptr<engine::Mesh> finer = baked;
  size_t finerIndices = full.indices;
  finer->coarseBelow = kLevelPixels[0];
  for (size_t i = 0; i < std::size(kLevelPixels); ++i) {
    const float pixels = kLevelPixels[i];
    const LevelShape shape = Measure(*bake, pixels);
    if (shape.indices < finerIndices) {
      std::shared_ptr<engine::Mesh> level =
          Level(bake, pixels, shape, root.name() + " (baked, " + std::to_string(int(pixels)) + " px)");
      finer->coarse = level;
      finer = std::move(level);
      finerIndices = shape.indices;
    }
    if (i + 1 < std::size(kLevelPixels)) finer->coarseBelow = kLevelPixels[i + 1];
  }

  engine::GameObject* holder = root.scene().Create(kHolder);
  holder->SetLayer(root.layer());
  holder->transform().SetParent(&root.transform(), false);
  holder->AddComponent<engine::MeshFilter>()->SetMesh(std::move(baked));
  holder->AddComponent<engine::MeshRenderer>();
  return int(bake->parts.size());
}

}  // namespace showcase
