#pragma once

#include <memory>
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/mesh.h"
#include "engine/text/text_layout.h"

namespace engine {

// Text placed in the world (prices on goods, level numbers on tiles): laid out with the shared
// fonts, drawn in the object's XY plane and read from its -z side, like a Quad.
class TextMesh3D : public RendererComponent {
 public:
  void Reflect(FieldVisitor& v) override;
  void Collect(const RenderView& view, DrawList& out) override;
  Bounds bounds() const override;

  std::string text;
  float fontSize = 0.5f;  // world units per em
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool richText = true;

  // The glyph quads in the object's space (built on demand).
  const Mesh& mesh();

 protected:
  MaterialPtr DefaultMaterial() const override;

 private:
  void Rebuild();
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  struct Built {
    std::string text;
    float fontSize = -1;
    Color color;
    TextAnchor alignment{};
    FontStyle fontStyle{};
    bool richText = true;
    uint64_t atlasGeneration = 0;
  } built_;
};

}  // namespace engine
