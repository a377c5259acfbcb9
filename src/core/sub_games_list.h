#pragma once

#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"

namespace Pelko::Data {

// The sub-games the level sequence plays, in order: resource paths of their sub-game templates
// ("minigames/shop/shop_game"); the template's root is named as the file.
struct SubGamesList {
  std::vector<std::string> all;

  // Looped by level (see LoopIndex); nullptr, logged, when the list is empty.
  const std::string* LoopLevelByIndex(int level) const;
  // Zero-based and unlooped; nullptr, logged, out of range.
  const std::string* GetLevelAtIndex(int index) const;
  int count() const { return static_cast<int>(all.size()); }

  void Reflect(engine::FieldVisitor& v) { v.Field("all", all); }
};

}  // namespace Pelko::Data
