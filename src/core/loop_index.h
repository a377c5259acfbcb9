#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

namespace Pelko::Data {

// The entry a level number picks from a list of n: level 1 is entry 0, level n + 1 wraps to
// entry 0 again and level 0 is the last entry. Empty for an empty list.
inline std::optional<size_t> LoopIndex(int level, size_t n) {
  if (n == 0) return std::nullopt;
  const long long i = static_cast<long long>(level) - 1;
  const long long count = static_cast<long long>(n);
  return static_cast<size_t>(i % count + (i < 0 && i % count != 0 ? count : 0));
}

// A sub-game's own level index for a global level: ceil(level / subGameCount), in single
// precision as the level data was authored against.
inline int SubGameLevelIndex(int level, int subGameCount) {
  if (subGameCount <= 0) return level;
  return static_cast<int>(std::ceil(static_cast<float>(level) / static_cast<float>(subGameCount)));
}

}  // namespace Pelko::Data
