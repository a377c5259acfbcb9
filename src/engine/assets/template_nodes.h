#pragma once

#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/assets/layer_mask.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;

// The members of an object node in a template or scene document, besides "components" and
// "children". Rotation is written as euler degrees.
struct NodeFields {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};

  void Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("tag", tag);
    v.VisitEnum("layer", layer, LayerMask::Names());  // a number or a name from assets/Layers.json
    v.Field("active", active);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("scale", scale);
  }

  static NodeFields Of(const GameObject& object);
  // Everything but the name, which the object is created with.
  void ApplyTo(GameObject& object) const;
};

// The members of a component entry besides the component's own fields.
struct ComponentHeader {
  std::string type;
  bool enabled = true;

  void Reflect(FieldVisitor& v) {
    v.Field("type", type);
    v.Field("enabled", enabled);
  }
};

}  // namespace engine
