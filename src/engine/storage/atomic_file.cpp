/*
 * Replaces files through a temporary neighbour. Write() makes the folder, takes the lock for that
 * path, writes and syncs the temporary, renames it over the target and syncs the folder. The order
 * matters: the data must be on disk before the rename makes it visible, and the rename itself
 * lasts only once the folder is synced.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Reads errno, so it has to run before another system call can change it.
std::string FailureMessage(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// One lock per target path, so two writers in the process never share a temporary file.
// Never destroyed: settings may be flushed from static destructors at exit.
std::mutex& LockFor(const std::filesystem::path& path) {
  static auto* guard = new std::mutex;
  static auto* locks = new std::map<std::string, std::unique_ptr<std::mutex>>;
  std::error_code ec;
  // "a/../save.json" and "save.json" give the same key. Symbolic links are not resolved, so two
  // names for one file get separate locks.
  const std::string key = std::filesystem::absolute(path, ec).lexically_normal().string();
  // Held for the lookup only; writers of different paths do not wait for each other's disk work.
  std::lock_guard lock(*guard);
  auto& slot = (*locks)[key];
  if (!slot) slot = std::make_unique<std::mutex>();
  return *slot;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write() may take fewer bytes than asked: if 4 of 10 go through, the loop goes on with the
    // other 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string WriteTemporary(const std::filesystem::path& temp, std::string_view bytes) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FailureMessage("cannot create", temp);
  std::string error;
  if (!WriteAll(fd, bytes)) error = FailureMessage("cannot write", temp);
  else if (::fsync(fd) != 0) error = FailureMessage("cannot sync", temp);
  // Closes after a failure too, but keeps the first error, which is the cause.
  if (::close(fd) != 0 && error.empty()) error = FailureMessage("cannot close", temp);
  return error;
}

}  // namespace

bool AtomicFile::SyncFolder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  return temp;
}

WriteResult AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path dir = path.parent_path();
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) return {"cannot create folder " + dir.string() + ": " + ec.message()};

  std::lock_guard lock(LockFor(path));
  const std::filesystem::path temp = TemporaryPath(path);
  if (std::string error = WriteTemporary(temp, bytes); !error.empty()) {
    ::unlink(temp.c_str());
    return {error};
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string error = FailureMessage("cannot replace", path);
    ::unlink(temp.c_str());
    return {error};
  }
  // The new content is already in place here; this error means only that the rename may not
  // survive a crash.
  if (!SyncFolder(dir)) return {FailureMessage("cannot sync folder of", path)};
  return {};
}

}  // namespace engine
