#pragma once

#include "core/level.h"
#include "core/level_color.h"
#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

// The level now spawned: its entry of the level list and its colour set.
struct RuntimeLevel {
  Pelko::Data::Level data;
  Pelko::Data::LevelColor colors;

  void Set(const Pelko::Data::Level& level, const Pelko::Data::LevelColor& levelColors) {
    data = level;
    colors = levelColors;
  }
  void Reflect(engine::FieldVisitor& v) {
    v.Field("data", data);
    v.Field("colors", colors);
  }
};

}  // namespace Pelko::Runtime
