#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

// Ranges of a fixed-size array, handed out and given back: what stands still keeps its place in
// a GPU buffer while what moves comes and goes around it.
class VertexRanges {
 public:
  // Everything free again, in an array of this many.
  void Reset(uint32_t capacity);
  // The lowest free range of count; none when no free range is that long.
  std::optional<uint32_t> Take(uint32_t count);
  void Give(uint32_t at, uint32_t count);
  uint32_t capacity() const { return capacity_; }
  uint32_t used() const { return used_; }

 private:
  std::map<uint32_t, uint32_t> free_;  // start -> length; neighbours are always joined
  uint32_t capacity_ = 0, used_ = 0;
};

}  // namespace engine
