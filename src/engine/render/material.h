#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

// How a material is blended: opaque surfaces are drawn first, sorted by material; transparent
// ones back to front; additive ones add light (glows, sparks).
enum class BlendMode { Opaque, Transparent, Additive };
// "Opaque", "Transparent", "Additive" for reflected fields (field_visitor.h).
struct EnumName;
std::span<const EnumName> ReflectEnumNames(BlendMode);

// Surface look of a renderer: base colour ("_Color", also read as "_BaseColor"), emission
// ("_EmissionColor"), an optional main texture ("_MainTex", also "_BaseMap") and any other named
// float or colour property. Renderers share materials; renderer.material() makes an instance.
class Material : public Object {
 public:
  explicit Material(std::string name = "Material", Color color = Color::White());
  std::shared_ptr<Material> Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Read for every item of every frame: these look up their slot without making a name.
  Color color() const;
  void SetColor(const Color& c) { SetColor("_Color", c); }
  Color emission() const;
  const Texture* mainTexture() const;
  void SetMainTexture(const Texture* t) { SetTexture("_MainTex", t); }

  // A missing colour reads as black, a missing float as 0 (white for "_Color").
  void SetColor(const std::string& property, const Color& c);
  Color GetColor(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  float GetFloat(const std::string& property) const;
  // The texture is not owned; a destroyed texture reads as none.
  void SetTexture(const std::string& property, const Texture* texture);
  const Texture* GetTexture(const std::string& property) const;
  bool HasProperty(const std::string& property) const;

  BlendMode blendMode = BlendMode::Opaque;
  bool lit = true;      // unlit: colour and texture only, no light or fog
  int renderQueue = 0;  // within a pass, lower queues draw first

 private:
  std::string name_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Ref<Texture>>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
