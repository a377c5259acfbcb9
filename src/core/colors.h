#pragma once

#include <vector>

#include "core/level_color.h"
#include "engine/assets/field_visitor.h"

namespace Pelko::Data {

// The colour sets of one sub-game, picked by its level index.
struct Colors {
  std::vector<LevelColor> all;

  // Looped by level (see LoopIndex); nullptr, logged, when the list is empty.
  const LevelColor* LoopColorsByLevel(int level) const;
  // Zero-based and unlooped; nullptr, logged, out of range.
  const LevelColor* GetColorAtIndex(int index) const;

  void Reflect(engine::FieldVisitor& v) { v.Field("all", all); }
};

}  // namespace Pelko::Data
