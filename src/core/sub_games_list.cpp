/*
 * Looks up sub-game paths by looped level or by plain index. Both lookups return pointers into the
 * list, which hold only while the vector is unchanged.
 */
#include "core/sub_games_list.h"

#include "core/loop_index.h"
#include "engine/platform/log.h"

namespace Pelko::Data {

const std::string* SubGamesList::LoopLevelByIndex(int level) const {
  const auto index = LoopIndex(level, all.size());
  if (!index) {
    engine::Log::Error("SubGamesList: no sub-game to pick for level " + std::to_string(level) + ", the list is empty");
    return nullptr;
  }
  return &all[*index];
}

const std::string* SubGamesList::GetLevelAtIndex(int index) const {
  // The sign is tested before the cast, as a negative int would become a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= all.size()) {
    engine::Log::Error("SubGamesList: index " + std::to_string(index) + " is outside the " +
                       std::to_string(all.size()) + " sub-games");
    return nullptr;
  }
  return &all[static_cast<size_t>(index)];
}

}  // namespace Pelko::Data
