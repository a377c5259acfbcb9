#include "engine/render/drawable.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/material_library.h"
#include "engine/render/render_world.h"

namespace engine {

void Drawable::OnEnable() {
  if (RenderWorld* w = RenderWorld::Current()) w->Add(*this);
}

void Drawable::OnDisable() {
  if (RenderWorld* w = RenderWorld::Current()) w->Remove(*this);
}

void RendererComponent::Reflect(FieldVisitor& v) {
  v.Field("sortingOrder", sortingOrder);
  // Materials by name from assets/Materials.json, one per slot ("" keeps a slot as it is). The
  // member itself is visited: copies read strings where they live.
  const std::vector<std::string> before = named_;
  v.Field("materials", named_);
  if (named_ != before) UseNamed(std::vector<std::string>(named_));
  // The colours live in the material; a template or copy that changes them gets its own one.
  // Without one assigned, what it draws with is this kind's default (a transparent one for
  // particles and text), so that is what the data changes.
  const Material& drawn = *MaterialFor(0);
  Color color = drawn.color();
  Color emission = drawn.emission();
  BlendMode blend = drawn.blendMode;
  const Color color0 = color, emission0 = emission;
  const BlendMode blend0 = blend;
  v.Field("color", color);
  v.Field("emission", emission);
  v.Field("blendMode", blend);
  if (color != color0 || emission != emission0 || blend != blend0) {
    MaterialPtr own = material();
    own->SetColor(color);
    own->SetColor("_EmissionColor", emission);
    own->blendMode = blend;
  }
  // Every slot's colour; written out only for renderers with more than one slot.
  std::vector<Color> colors;
  if (materials_.size() > 1)
    for (size_t i = 0; i < materials_.size(); ++i) colors.push_back(MaterialFor(i)->color());
  const std::vector<Color> colors0 = colors;
  v.Field("colors", colors);
  if (colors == colors0) return;
  for (size_t i = 0; i < colors.size(); ++i)
    if (MaterialFor(i)->color() != colors[i] || i >= materials_.size()) Instance(i)->SetColor(colors[i]);
}

void RendererComponent::UseNamed(std::vector<std::string> names) {
  named_.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    MaterialPtr named = MaterialLibrary::Get(names[i]);  // unknown names are logged there
    if (!named) {
      named_[i].clear();
      continue;
    }
    if (i >= materials_.size()) {
      materials_.resize(i + 1);
      instanced_.resize(i + 1, false);
    }
    materials_[i] = std::move(named);
    instanced_[i] = false;
    named_[i] = std::move(names[i]);
  }
}

void RendererComponent::SetSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    instanced_.push_back(false);
    return;
  }
  materials_[0] = std::move(m);
  instanced_[0] = false;
  if (!named_.empty()) named_[0].clear();
}

void RendererComponent::SetSharedMaterials(std::vector<MaterialPtr> list) {
  materials_ = std::move(list);
  instanced_.assign(materials_.size(), false);
  named_.clear();
}

MaterialPtr RendererComponent::Instance(size_t slot) {
  if (slot >= materials_.size()) {
    materials_.resize(slot + 1);
    instanced_.resize(slot + 1, false);
  }
  if (!instanced_[slot]) {
    materials_[slot] = materials_[slot] ? materials_[slot]->Clone() : DefaultMaterial();
    instanced_[slot] = true;
  }
  return materials_[slot];
}

MaterialPtr RendererComponent::material() { return Instance(0); }

std::vector<MaterialPtr> RendererComponent::materials() {
  std::vector<MaterialPtr> out;
  for (size_t i = 0; i < std::max<size_t>(1, materials_.size()); ++i) out.push_back(Instance(i));
  return out;
}

const Material* RendererComponent::MaterialFor(size_t slot) const {
  if (!materials_.empty())
    if (const MaterialPtr& m = materials_[std::min(slot, materials_.size() - 1)]) return m.get();
  if (!fallback_) fallback_ = DefaultMaterial();
  return fallback_.get();
}

MaterialPtr RendererComponent::DefaultMaterial() const { return std::make_shared<Material>("Default"); }

}  // namespace engine
