#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded 16-bit PCM, interleaved when it has more than one channel. Immutable once made, so
// sources and back ends share it through AudioClipPtr.
class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Sample frames per channel.
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
  const std::vector<int16_t>& samples() const { return samples_; }
  // Process-unique, so back ends can cache converted data without keeping the clip alive.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::vector<int16_t> samples_;
  uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
