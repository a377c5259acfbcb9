/*
 * Converts between AudioClip and WAV bytes, putting numbers together byte by byte, lowest first,
 * so the host's byte order does not matter. Encoding writes a 44-byte header and then the samples.
 * Decoding walks the chunks, remembers the format from fmt and returns at the first data chunk.
 * Loading reads the whole file into memory, decodes it and logs the reason when that fails.
 */
#include "engine/audio/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/log.h"

namespace engine {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.channels());
  const uint32_t rate = static_cast<uint32_t>(clip.frequency());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36. With 100 samples
  // dataBytes is 200, this field holds 236 and the output is 244 bytes long.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : clip.samples()) Put16(out, static_cast<uint16_t>(s));
  return out;
}

std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error) {
  // Returns a plain nullptr, which converts to the empty shared_ptr at each return; error itself
  // may be null.
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
    return fail("not a RIFF/WAVE file");
  int channels = 0, rate = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = Get32(chunk + 4);
    // Must come before the body is read, since size is taken from the file.
    if (at + 8 + size > bytes.size()) return fail("chunk runs past the end of the file");
    const uint8_t* body = chunk + 8;
    if (!std::memcmp(chunk, "fmt ", 4)) {
      if (size < 16) return fail("fmt chunk too short");
      if (Get16(body) != 1 || Get16(body + 14) != 16) return fail("only 16-bit PCM is supported");
      channels = Get16(body + 2);
      // A rate above the int range turns negative here and is refused at the data chunk.
      rate = static_cast<int>(Get32(body + 4));
    } else if (!std::memcmp(chunk, "data", 4)) {
      if (channels <= 0 || rate <= 0) return fail("data chunk before a valid fmt chunk");
      // An odd last byte is dropped: 5 bytes give 2 samples.
      std::vector<int16_t> samples(size / 2);
      for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(Get16(body + 2 * i));
      return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
    }
    // Unknown chunks are skipped here too; a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return fail("no data chunk");
}

AudioClipPtr LoadWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("audio: cannot open " + file.string());
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto clip = DecodeWav(bytes, file.stem().string(), &error);
  if (!clip) Log::Error("audio: " + file.string() + ": " + error);
  return clip;
}

}  // namespace engine
