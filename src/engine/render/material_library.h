#pragma once

#include <map>
#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/render/material.h"

namespace engine {

// One material as assets/Materials.json describes it. `texture` is a picture's resource path
// ("sprites/wood": assets/sprites/wood.png); `colors` and `floats` set further named properties.
struct MaterialDesc {
  Color color = Color::White();
  Color emission{0, 0, 0, 1};
  std::string texture;
  BlendMode blendMode = BlendMode::Opaque;
  bool lit = true;
  int renderQueue = 0;
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;

  void Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("emission", emission);
    v.Field("texture", texture);
    v.Field("blendMode", blendMode);
    v.Field("lit", lit);
    v.Field("renderQueue", renderQueue);
    v.Field("colors", colors);
    v.Field("floats", floats);
  }
};

// assets/Materials.json: {"materials": {"Wood": {...}, "Cream": {...}}}.
struct MaterialTable {
  std::map<std::string, MaterialDesc> materials;

  void Reflect(FieldVisitor& v) { v.Field("materials", materials); }
};

// Materials by name, built once from the table and shared by every renderer that names them (a
// renderer that changes one gets its own copy, as with any shared material).
class MaterialLibrary {
 public:
  // nullptr, logged once per name, for a name the table does not hold.
  static MaterialPtr Get(const std::string& name);
  // The name a material was built under; empty for one not from the table.
  static const std::string* NameOf(const Material* material);
};

}  // namespace engine
