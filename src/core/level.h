#pragma once

#include <string>

#include "engine/assets/field_visitor.h"

namespace Pelko::Data {

// One level of a sub-game: its id and the resource path of its level template, loaded when the
// level is spawned rather than with the scene.
struct Level {
  std::string ID;
  std::string template_;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("template", template_);
  }
};

}  // namespace Pelko::Data
