#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A growable array whose elements never move: storage comes in fixed chunks, so references
// stay valid while callbacks add elements, and a walk over it stays mostly contiguous.
template <class T, uint32_t kChunkBits = 10>
class ChunkedArray {
 public:
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  T& operator[](uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  const T& operator[](uint32_t i) const { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  uint32_t size() const { return size_; }

  // Adds a default element at the end and returns its index.
  uint32_t Grow() {
    if ((size_ >> kChunkBits) == chunks_.size()) chunks_.push_back(std::make_unique<T[]>(kChunkSize));
    return size_++;
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  uint32_t size_ = 0;
};

}  // namespace engine
