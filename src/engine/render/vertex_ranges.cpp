/*
 * Allocates by first fit from a map of free ranges ordered by start, and joins ranges again as
 * they are returned. The map holds no lengths for taken ranges, so callers must give back the same
 * start and count they took.
 */
#include "engine/render/vertex_ranges.h"

namespace engine {

void VertexRanges::Reset(uint32_t capacity) {
  free_.clear();
  if (capacity) free_.emplace(0, capacity);
  capacity_ = capacity;
  used_ = 0;
}

std::optional<uint32_t> VertexRanges::Take(uint32_t count) {
  if (count == 0) return 0;
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->second < count) continue;
    const uint32_t at = it->first, left = it->second - count;
    free_.erase(it);
    if (left) free_.emplace(at + count, left);
    used_ += count;
    return at;
  }
  return std::nullopt;
}

// Joins the following range first, then the preceding one: with 0..4 and 6..8 free, giving back
// 4..6 first makes 4..8, then extends the range at 0 to length 8.
void VertexRanges::Give(uint32_t at, uint32_t count) {
  if (count == 0) return;
  used_ -= count;
  auto next = free_.lower_bound(at);
  if (next != free_.end() && at + count == next->first) {
    count += next->second;
    next = free_.erase(next);
  }
  if (next != free_.begin()) {
    const auto prev = std::prev(next);
    if (prev->first + prev->second == at) {
      prev->second += count;
      return;
    }
  }
  free_.emplace(at, count);
}

}  // namespace engine
