#include "showcase/static_batch.h"

#include <algorithm>
#include <memory>
#include <string>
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

// The arrays grew by doubling while baking; a baked mesh never grows again.
void ShrinkBaked(engine::Mesh& m) {
  m.positions.shrink_to_fit();
  m.normals.shrink_to_fit();
  m.colors.shrink_to_fit();
  m.indices.shrink_to_fit();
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

// A part to bake: its mesh, placed in the root's space, with one colour per submesh.
struct BakedPart {
  const engine::Mesh* mesh;
  Matrix4x4 toRoot;
  std::vector<Color> colors;
  float across;  // its bounding sphere's diameter in the root's space
};

// The parts in one mesh, each at the detail `pick` chooses for it.
template <class Pick>
std::shared_ptr<engine::Mesh> BakeLevel(const std::vector<BakedPart>& parts, std::string name, Pick&& pick) {
  auto out = std::make_shared<engine::Mesh>();
  out->name = std::move(name);
  for (const BakedPart& p : parts) {
    const engine::Mesh& m = pick(p);
    for (size_t i = 0; i < m.subMeshCount(); ++i) Append(m, m.GetSubMesh(i), p.toRoot, p.colors[i], *out);
  }
  out->RecalculateBounds();
  ShrinkBaked(*out);
  return out;
}

// Sizes on screen (bounding sphere, pixels across) the baked detail levels are made for: each is
// drawn from the next size up to its own, its parts at the detail each would take at that size.
constexpr float kLevelPixels[] = {256, 181, 128, 90, 64, 45, 32};

}  // namespace

int BakeStaticParts(engine::GameObject& root) {
  const Matrix4x4 fromWorld = root.transform().worldToLocalMatrix();
  const engine::Transform* earlier = root.transform().Find(kHolder);
  std::vector<BakedPart> parts;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::MeshFilter* filter = r->GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (!mesh || !r->enabled() || &r->transform() == earlier) continue;
    bool plain = true;
    for (size_t i = 0; i < mesh->subMeshCount(); ++i) plain = plain && Plain(*r->MaterialFor(i));
    if (!plain) continue;
    BakedPart part{mesh, fromWorld * r->transform().localToWorldMatrix(), {}, 0};
    for (size_t i = 0; i < mesh->subMeshCount(); ++i) part.colors.push_back(r->MaterialFor(i)->color());
    part.across = glm::length(mesh->bounds().Transformed(part.toRoot).size());
    parts.push_back(std::move(part));
    r->SetEnabled(false);
  }
  if (parts.empty()) return 0;

  std::shared_ptr<engine::Mesh> baked =
      BakeLevel(parts, root.name() + " (baked)", [](const BakedPart& p) -> const engine::Mesh& { return *p.mesh; });
  const float across = std::max(glm::length(baked->bounds().size()), 1e-6f);
  // Levels that come out no coarser than the one before are dropped; that one serves their sizes.
  std::shared_ptr<engine::Mesh> finer = baked;
  finer->coarseBelow = kLevelPixels[0];
  for (size_t i = 0; i < std::size(kLevelPixels); ++i) {
    const float pixels = kLevelPixels[i];
    std::shared_ptr<engine::Mesh> level =
        BakeLevel(parts, root.name() + " (baked, " + std::to_string(int(pixels)) + " px)",
                  [&](const BakedPart& p) -> const engine::Mesh& { return p.mesh->DetailFor(pixels * p.across / across); });
    if (level->indices.size() < finer->indices.size()) {
      finer->coarse = level;
      finer = std::move(level);
    }
    if (i + 1 < std::size(kLevelPixels)) finer->coarseBelow = kLevelPixels[i + 1];
  }

  engine::GameObject* holder = root.scene().Create(kHolder);
  holder->SetLayer(root.layer());
  holder->transform().SetParent(&root.transform(), false);
  holder->AddComponent<engine::MeshFilter>()->SetMesh(std::move(baked));
  holder->AddComponent<engine::MeshRenderer>();
  return int(parts.size());
}

}  // namespace showcase
