#pragma once

#include "engine/assets/field_visitor.h"
#include "engine/math/types.h"

namespace Pelko::Data {

// The eight colours of one colour set of a level.
struct LevelColor {
  LevelColor() = default;
  explicit LevelColor(const engine::Color& all)
      : background(all), player(all), ground(all), obstacle(all), safe(all), props_1(all), props_2(all), props_3(all) {}

  engine::Color background, player, ground, obstacle, safe, props_1, props_2, props_3;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace Pelko::Data
