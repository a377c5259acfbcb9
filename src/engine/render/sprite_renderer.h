#pragma once

#include <memory>
#include <string>

#include "engine/math/types.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh.h"
#include "engine/ui/sprite.h"

namespace engine {

// A sprite in the world: a quad of `size` world units in the object's x-y plane (seen from both
// sides), showing a picture or built-in shape (see Sprites; empty: a plain quad) tinted by its
// material's colour ("color" in data), unlit and blended. A billboard turns to face each camera. Among blended things,
// higher sortingOrder draws later (in front), then farther first. When its material has the
// float "_Arc1" only an arc of the quad shows: "_Arc1" is the unfilled part in degrees (360
// shows nothing, 0 all), the filled part running clockwise from the top.
class SpriteRenderer : public RendererComponent {
 public:
  void Reflect(FieldVisitor& v) override;
  void Collect(const RenderView& view, DrawList& out) override;
  Bounds bounds() const override;

  std::string sprite;
  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};
  bool billboard = false;

  // The quad (or arc) in the object's space, as last built.
  const Mesh& mesh();

 protected:
  MaterialPtr DefaultMaterial() const override;

 private:
  struct Built {
    std::string sprite;
    Vector2 size, pivot;
    float arc;
    bool operator==(const Built&) const = default;
  };
  float Arc() const;  // filled fraction, 1 without "_Arc1"

  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  Built built_{"", {0, 0}, {0, 0}, -1};
  SpriteLookup lookup_;
};

}  // namespace engine
