/*
 * Loads model descriptions by path, caches them, and spawns them as trees of scene objects.
 * Spawning by path goes through Load, then Build creates an object for each part before its
 * children. Descriptions and part materials sit in separate caches, so clearing the first leaves
 * the second alone.
 */
#include "engine/render/model_loader.h"

#include <map>
#include <tuple>

#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const ModelDesc>>& Models() {
  static std::map<std::string, std::shared_ptr<const ModelDesc>> models;
  return models;
}

// Parts of one colour share a material, so a shelf of cans draws with one material switch.
MaterialPtr SharedMaterial(const ModelPart& part) {
  using Key = std::tuple<float, float, float, float, float, float, float, int, bool>;
  // Keys compare exactly, so a red of 0.5 and one of 0.501 get separate materials. Since parts
  // share the result, changing it in place would recolour all of them.
  static std::map<Key, MaterialPtr> cache;
  const Color& c = part.color;
  const Color& e = part.emission;
  // A new key inserts a null pointer, and the reference lets the block below fill that same entry.
  MaterialPtr& m = cache[Key{c.r, c.g, c.b, c.a, e.r, e.g, e.b, int(part.blend), part.lit}];
  if (!m) {
    m = std::make_shared<Material>("Model", c);
    m->SetColor("_EmissionColor", e);
    m->blendMode = part.blend;
    m->lit = part.lit;
  }
  return m;
}

GameObject* Build(const ModelPart& part, Scene& scene, Transform* parent, int layer) {
  GameObject* go = scene.Create(part.name, parent);
  go->SetLayer(layer);
  Transform& t = go->transform();
  t.SetLocalPosition(part.position);
  t.SetLocalEulerAngles(part.rotation);
  t.SetLocalScale(part.scale);
  // A part without a shape still gets its object, whose transform places the children.
  if (part.shape) {
    go->AddComponent<MeshFilter>()->SetPrimitive(*part.shape);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(SharedMaterial(part));
  }
  for (const ModelPart& child : part.children) Build(child, scene, &t, layer);
  return go;
}

}  // namespace

// A cached model returns without touching error. Failures are not stored, so the next call reads
// the file again.
std::shared_ptr<const ModelDesc> ModelLoader::Load(const std::string& path, std::string* error) {
  auto& models = Models();
  if (auto it = models.find(path); it != models.end()) return it->second;
  std::string why;
  const auto text = ReadFile(DataFolders::ReadOnly() / (path + ".json"), &why);
  if (!text) {
    if (error) *error = path + ".json: " + (why.empty() ? "no such model file" : why);
    return nullptr;
  }
  auto model = Parse(path, *text, error);
  // The entry is looked up afresh because parsing can load other models and add them to the same
  // map.
  if (model) models[path] = model;
  return model;
}

GameObject* ModelLoader::Spawn(const std::string& path, Transform* parent) {
  std::string error;
  auto model = Load(path, &error);
  if (!model) {
    Log::Error("model not spawned: " + error);
    return nullptr;
  }
  return Spawn(*model, parent);
}

GameObject* ModelLoader::Spawn(const ModelDesc& model, Transform* parent) {
  // A given parent decides both scene and layer, even when another scene is active.
  Scene& scene = parent ? parent->gameObject().scene() : Runtime::Current().scenes().activeScene();
  return Build(model.root, scene, parent, parent ? parent->gameObject().layer() : GameObject::kDefaultLayer);
}

// Descriptions still held elsewhere survive through their shared pointers, and spawned objects are
// unaffected.
void ModelLoader::ClearCache() { Models().clear(); }

}  // namespace engine
