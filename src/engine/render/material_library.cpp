/*
 * Builds shared materials from the table on first request and hands out the same object for each
 * later request of that name. Get and NameOf both start at CurrentMaterials, which empties the
 * cache when the file path or resource generation differs from the one it was filled under.
 * Materials already handed out live on with their holders, but NameOf no longer knows them.
 */
#include "engine/render/material_library.h"

#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/platform/log.h"
#include "engine/render/texture_files.h"

namespace engine {
namespace {

constexpr const char* kMaterialsPath = "Materials";

// The materials built so far from the current data folder's table; forgotten when the resources
// are cleared or the folder changes.
struct Built {
  std::string file;
  uint64_t generation = ~uint64_t{0};
  std::unordered_map<std::string, MaterialPtr> byName;
  // Keyed by bare address. byName keeps each of these materials alive as long as its entry here,
  // so an address cannot be reused by another material meanwhile.
  std::unordered_map<const Material*, std::string> names;
  std::set<std::string> missing;
};

Built& CurrentMaterials() {
  static Built built;
  std::string file = Resources::FileOf(kMaterialsPath).string();
  if (file != built.file || Resources::Generation() != built.generation) {
    built = Built{};
    built.file = std::move(file);
    built.generation = Resources::Generation();
  }
  return built;
}

MaterialPtr Make(const std::string& name, const MaterialDesc& desc) {
  auto material = std::make_shared<Material>(name, desc.color);
  material->SetColor("_EmissionColor", desc.emission);
  // Runs after the base colour and emission, so an entry here overrides them. The map is sorted:
  // given both "_BaseColor" and "_Color", the latter comes second and wins the shared slot.
  for (auto& [property, color] : desc.colors) material->SetColor(property, color);
  for (auto& [property, value] : desc.floats) material->SetFloat(property, value);
  material->blendMode = desc.blendMode;
  material->lit = desc.lit;
  material->renderQueue = desc.renderQueue;
  if (!desc.texture.empty()) material->SetMainTexture(TextureFiles::Load(desc.texture));
  return material;
}

}  // namespace

MaterialPtr MaterialLibrary::Get(const std::string& name) {
  Built& built = CurrentMaterials();
  if (auto it = built.byName.find(name); it != built.byName.end()) return it->second;
  // Held until the function returns, because desc points into this table.
  std::shared_ptr<const MaterialTable> table;
  if (std::filesystem::exists(Resources::FileOf(kMaterialsPath)))
    if (auto read = Resources::Load<MaterialTable>(kMaterialsPath)) table = *read;
  const MaterialDesc* desc = nullptr;
  if (table)
    if (auto it = table->materials.find(name); it != table->materials.end()) desc = &it->second;
  if (!desc) {
    if (built.missing.insert(name).second)
      Log::Error(Resources::SourceName(kMaterialsPath) + ": no material is named \"" + name + "\"");
    return nullptr;
  }
  MaterialPtr material = Make(name, *desc);
  built.byName[name] = material;
  built.names[material.get()] = name;
  return material;
}

// The returned pointer stays valid until the cache is next emptied; adding more materials does not
// move the stored string.
const std::string* MaterialLibrary::NameOf(const Material* material) {
  Built& built = CurrentMaterials();
  auto it = built.names.find(material);
  return it == built.names.end() ? nullptr : &it->second;
}

}  // namespace engine
