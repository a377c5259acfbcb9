#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a write; an empty error means success.
struct WriteResult {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

// Replaces a file whole, so that a crash at any moment leaves either the old or the new content,
// never a mix. Every file the game writes goes through here.
class AtomicFile {
 public:
  // Writes `bytes` to "<path>.tmp" in the same directory, fsyncs it, renames it over `path` and
  // fsyncs the directory. Creates missing parent directories. Writers of the same path inside
  // the process are serialised; a temporary left behind by a crash is overwritten next time.
  static WriteResult Write(const std::filesystem::path& path, std::string_view bytes);

  static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
  // Makes renames inside `dir` durable.
  static bool SyncFolder(const std::filesystem::path& dir);
};

}  // namespace engine
