#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// 16-bit PCM RIFF/WAVE, the format the sound generator writes.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
// Null with *error set when the bytes are not 16-bit PCM WAVE.
std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error);
// Reads a WAV file; null and a logged error naming the file when it cannot. The clip is named
// after the file's stem.
AudioClipPtr LoadWav(const std::filesystem::path& file);

}  // namespace engine
