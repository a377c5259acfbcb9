/*
 * Picks a level by wrapping level number or by plain index, logging an error when there is none.
 */
#include "core/level_list.h"

#include <string>

#include "core/loop_index.h"
#include "engine/platform/log.h"

namespace Pelko::Data {

const Level* LevelList::LoopLevelByIndex(int level) const {
  // With three levels, level 4 gives (4 - 1) % 3 = 0, the first entry.
  const auto index = LoopIndex(level, all.size());
  if (!index) {
    engine::Log::Error("LevelList: no level to pick for level " + std::to_string(level) + ", the list is empty");
    return nullptr;
  }
  // Points into the vector, so changing the list can invalidate it.
  return &all[*index];
}

const Level* LevelList::GetLevelAtIndex(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= all.size()) {
    engine::Log::Error("LevelList: index " + std::to_string(index) + " is outside the " + std::to_string(all.size()) +
                       " levels");
    return nullptr;
  }
  return &all[static_cast<size_t>(index)];
}

}  // namespace Pelko::Data
