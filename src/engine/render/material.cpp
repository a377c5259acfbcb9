/*
 * Keeps a material's named colours, floats and textures in three flat lists and answers every
 * lookup by scanning the matching one. Colour and texture names first pass through Canonical, so
 * either spelling of a slot reaches the same entry. Setters overwrite or append through SetIn, and
 * getters supply a default when FindIn comes back empty.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"

namespace engine {
namespace {

// The canonical slot names, made once (a material may be made before main).
const std::string& MaterialColorSlot() {
  static const std::string name = "_Color";
  return name;
}
const std::string& MaterialEmissionSlot() {
  static const std::string name = "_EmissionColor";
  return name;
}
const std::string& MaterialMainTexSlot() {
  static const std::string name = "_MainTex";
  return name;
}

// Names the two common shader families use for the same slot.
const std::string& Canonical(const std::string& property) {
  // With this, a colour set as "_BaseColor" is stored under "_Color", and color() finds it. For
  // other names the result refers to the argument itself, so it must not be kept longer than the
  // caller's string.
  if (property == "_BaseColor") return MaterialColorSlot();
  if (property == "_BaseMap") return MaterialMainTexSlot();
  return property;
}

// The pointer leads into the vector, so it holds until the next append to that list, which may
// move the entries.
template <class V>
V* FindIn(std::vector<std::pair<std::string, V>>& list, const std::string& key) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == key; });
  return it == list.end() ? nullptr : &it->second;
}
template <class V>
const V* FindIn(const std::vector<std::pair<std::string, V>>& list, const std::string& key) {
  // The cast lets both overloads share one search. The search changes nothing, and the result goes
  // back out as a pointer to const.
  return FindIn(const_cast<std::vector<std::pair<std::string, V>>&>(list), key);
}
// Replacing a found value in place keeps each key in the list once, so the first match in FindIn
// is the sole one.
template <class V>
void SetIn(std::vector<std::pair<std::string, V>>& list, const std::string& key, V value) {
  if (V* v = FindIn(list, key))
    *v = std::move(value);
  else
    list.emplace_back(key, std::move(value));
}

}  // namespace

Material::Material(std::string name, Color color) : name_(std::move(name)) { SetColor(color); }

// The lists are copied whole, replacing the white "_Color" the constructor put in. Later property
// changes to either material do not reach the other, but both still refer to the same textures.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(name_ + " (Instance)");
  copy->colors_ = colors_;
  copy->floats_ = floats_;
  copy->textures_ = textures_;
  copy->blendMode = blendMode;
  copy->lit = lit;
  copy->renderQueue = renderQueue;
  return copy;
}

void Material::SetColor(const std::string& property, const Color& c) { SetIn(colors_, Canonical(property), c); }

Color Material::GetColor(const std::string& property) const {
  const std::string& key = Canonical(property);
  if (const Color* c = FindIn(colors_, key)) return *c;
  // The test uses the mapped key, so a missing "_BaseColor" reads as white too.
  return key == "_Color" ? Color::White() : Color::Black();
}

Color Material::color() const {
  const Color* c = FindIn(colors_, MaterialColorSlot());
  return c ? *c : Color::White();
}

Color Material::emission() const {
  const Color* c = FindIn(colors_, MaterialEmissionSlot());
  return c ? *c : Color::Black();
}

const Texture* Material::mainTexture() const {
  const Ref<Texture>* t = FindIn(textures_, MaterialMainTexSlot());
  return t ? t->get() : nullptr;
}

void Material::SetFloat(const std::string& property, float value) { SetIn(floats_, property, value); }

float Material::GetFloat(const std::string& property) const {
  const float* f = FindIn(floats_, property);
  return f ? *f : 0.0f;
}

void Material::SetTexture(const std::string& property, const Texture* texture) {
  // Setting nullptr keeps the entry with an empty reference, so HasProperty still reports the slot
  // while GetTexture gives nullptr.
  SetIn(textures_, Canonical(property), Ref<Texture>(texture));
}

const Texture* Material::GetTexture(const std::string& property) const {
  const Ref<Texture>* t = FindIn(textures_, Canonical(property));
  return t ? t->get() : nullptr;
}

bool Material::HasProperty(const std::string& property) const {
  const std::string& key = Canonical(property);
  return FindIn(colors_, key) || FindIn(floats_, key) || FindIn(textures_, key);
}

// The numbers must follow the order of the BlendMode enumerators. The table is static because the
// caller receives a view of it.
EnumNames ReflectEnumNames(BlendMode) {
  static constexpr EnumName names[] = {{0, "Opaque"}, {1, "Transparent"}, {2, "Additive"}};
  return names;
}

}  // namespace engine
