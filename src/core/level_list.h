#pragma once

#include <vector>

#include "core/level.h"
#include "engine/assets/field_visitor.h"

namespace Pelko::Data {

// The level templates of one sub-game, picked by its level index.
struct LevelList {
  std::vector<Level> all;

  // Looped by level (see LoopIndex); nullptr, logged, when the list is empty.
  const Level* LoopLevelByIndex(int level) const;
  // Zero-based and unlooped; nullptr, logged, out of range.
  const Level* GetLevelAtIndex(int index) const;

  void Reflect(engine::FieldVisitor& v) { v.Field("all", all); }
};

}  // namespace Pelko::Data
