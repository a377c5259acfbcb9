/*
 * Normalises decoded samples into whole frames and gives the clip its id.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

// Raising both rates to at least 1 keeps frames() and length() from dividing by zero.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      frequency_(std::max(frequency, 1)),
      channels_(std::max(channels, 1)),
      samples_(std::move(samples)),
      id_(g_nextClipId++) {
  samples_.resize(frames() * static_cast<size_t>(channels_));  // drops a partial last frame
}

}  // namespace engine
