#include "showcase/static_batch.h"

#include <memory>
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

// Appends one submesh of a part, placed by `toRoot` and painted with the material's colour.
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
      out.uvs.push_back(v < part.uvs.size() ? part.uvs[v] : engine::Vector2(0));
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

}  // namespace

int BakeStaticParts(engine::GameObject& root) {
  auto baked = std::make_shared<engine::Mesh>();
  baked->name = root.name() + " (baked)";
  // The parts' coarse versions (where they have one) make the baked mesh's.
  auto coarse = std::make_shared<engine::Mesh>();
  coarse->name = root.name() + " (baked, coarse)";
  const Matrix4x4 fromWorld = root.transform().worldToLocalMatrix();
  const engine::Transform* earlier = root.transform().Find(kHolder);
  int count = 0;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::MeshFilter* filter = r->GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (!mesh || !r->enabled() || &r->transform() == earlier) continue;
    bool plain = true;
    for (size_t i = 0; i < mesh->subMeshCount(); ++i) plain = plain && Plain(*r->MaterialFor(i));
    if (!plain) continue;
    const Matrix4x4 toRoot = fromWorld * r->transform().localToWorldMatrix();
    const engine::Mesh& few = mesh->coarse ? *mesh->coarse : *mesh;
    for (size_t i = 0; i < mesh->subMeshCount(); ++i) {
      Append(*mesh, mesh->GetSubMesh(i), toRoot, r->MaterialFor(i)->color(), *baked);
      Append(few, few.GetSubMesh(i), toRoot, r->MaterialFor(i)->color(), *coarse);
    }
    r->SetEnabled(false);
    ++count;
  }
  if (count == 0) return 0;
  baked->RecalculateBounds();
  if (coarse->indices.size() < baked->indices.size()) {
    coarse->RecalculateBounds();
    baked->coarse = std::move(coarse);
  }
  engine::GameObject* holder = root.scene().Create(kHolder);
  holder->SetLayer(root.layer());
  holder->transform().SetParent(&root.transform(), false);
  holder->AddComponent<engine::MeshFilter>()->SetMesh(std::move(baked));
  holder->AddComponent<engine::MeshRenderer>();
  return count;
}

}  // namespace showcase
