#pragma once

#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// Paints its renderers in one colour of the current level's colour set whenever it is enabled.
class ChangeToLevelColor : public engine::Component {
 public:
  enum class ColorElement { background = 0, player = 1, ground = 2, obstacle = 3, safe = 4 };
  friend engine::EnumNames ReflectEnumNames(ColorElement) {
    static constexpr engine::EnumName names[] = {
        {0, "background"}, {1, "player"}, {2, "ground"}, {3, "obstacle"}, {4, "safe"}};
    return names;
  }

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;

  bool changeEmission = false;
  ColorElement colorElement = ColorElement::ground;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;  // its own renderer when empty
  engine::Color chosenColor;
};

}  // namespace Pelko::Runtime
