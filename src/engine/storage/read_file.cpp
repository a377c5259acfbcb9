/*
 * Reads a whole file into a string through the POSIX calls open, fstat and read. A failure passes
 * through errno into one message, while a missing file returns nullopt with the message left
 * empty, so a caller can tell absent from unreadable.
 */
#include "engine/storage/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error) {
  const auto fail = [&](const char* what) -> std::optional<std::string> {
    if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  };
  if (error) error->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? std::nullopt : fail("cannot open");
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return fail("cannot read");
  }
  std::string content;
  // A size hint that saves regrowth; the loop still reads until end of file.
  content.reserve(size_t(st.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may change errno, which fail turns into the message.
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return fail("cannot read");
    }
    if (n == 0) break;
    content.append(chunk, size_t(n));
  }
  ::close(fd);
  return content;
}

}  // namespace engine
