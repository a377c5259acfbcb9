/*
 * Keeps one program binary per name in a folder and gives it back only when its stored key matches
 * the one asked for. KeyOf hashes the driver string and both sources, Store writes that key and
 * the format ahead of the bytes, and Find checks them before returning anything. With an empty
 * folder, Find and Store do nothing.
 */
#include "engine/render/gl/gl_program_cache.h"

#include <cctype>
#include <cstring>

#include "engine/platform/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/read_file.h"

namespace engine {
namespace {

// File: magic, the key, the binary's format, then its bytes.
constexpr char kMagic[8] = {'S', 'F', 'P', 'R', 'O', 'G', '0', '1'};
// 8 + 8 + 4 = 20 bytes; the two numbers are in the machine's own byte order.
constexpr size_t kHeader = sizeof kMagic + sizeof(uint64_t) + sizeof(uint32_t);

// FNV-1a: the same key in every run and build, unlike std::hash.
uint64_t Fnv(uint64_t h, std::string_view bytes) {
  // Without the cast, bytes above 127 would hash differently where char is signed.
  for (const char c : bytes) h = (h ^ uint8_t(c)) * 0x100000001b3ull;
  // Each part ends with a separator, so moving text between parts changes the key.
  return (h ^ 0xffu) * 0x100000001b3ull;
}

}  // namespace

GlProgramCache::GlProgramCache(std::filesystem::path folder, std::string driver)
    : folder_(std::move(folder)), driver_(std::move(driver)) {}

uint64_t GlProgramCache::KeyOf(std::string_view vertex, std::string_view fragment) const {
  return Fnv(Fnv(Fnv(0xcbf29ce484222325ull, driver_), vertex), fragment);
}

std::filesystem::path GlProgramCache::FileOf(const std::string& name) const {
  std::string file;
  // "mesh LIT gl" becomes "mesh_LIT_gl.bin". The cast matters because isalnum is undefined for
  // negative values.
  for (const char c : name) file += std::isalnum(uint8_t(c)) ? c : '_';
  return folder_ / (file + ".bin");
}

std::optional<GlProgramCache::Binary> GlProgramCache::Find(const std::string& name, uint64_t key) const {
  if (!enabled()) return std::nullopt;
  const std::optional<std::string> file = ReadFile(FileOf(name));
  // The size test comes first so the copies below stay inside the data; a file with a header alone
  // is refused too.
  if (!file || file->size() <= kHeader || std::memcmp(file->data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  uint64_t stored = 0;
  Binary b;
  std::memcpy(&stored, file->data() + sizeof kMagic, sizeof stored);
  std::memcpy(&b.format, file->data() + sizeof kMagic + sizeof stored, sizeof b.format);
  if (stored != key) return std::nullopt;
  b.bytes = file->substr(kHeader);
  return b;
}

void GlProgramCache::Store(const std::string& name, uint64_t key, const Binary& binary) const {
  if (!enabled() || binary.bytes.empty()) return;
  std::string file(kMagic, sizeof kMagic);
  file.append(reinterpret_cast<const char*>(&key), sizeof key);
  file.append(reinterpret_cast<const char*>(&binary.format), sizeof binary.format);
  file += binary.bytes;
  if (const WriteResult written = AtomicFile::Write(FileOf(name), file); !written)
    Log::Warn("shader '" + name + "' not kept for the next run: " + written.error);
}

}  // namespace engine
