/*
 * Maps a regular file for reading and unmaps it when the object goes. The descriptor is closed as
 * soon as the mapping exists, and failures return through one helper that reads errno.
 */
#include "engine/storage/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string* error) {
  const auto fail = [&](const char* what) -> std::unique_ptr<MappedFile> {
    if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open");
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    // fstat() sets no error when it succeeds on a folder or device, so one is picked here; it is
    // kept aside because close() may change errno.
    const int why = !stated ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = why;
    return fail("cannot map");
  }
  const size_t size = size_t(st.st_size);
  // An empty file has nothing to map; it is still a file that was read.
  void* at = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
  const int saved = errno;
  ::close(fd);  // the mapping keeps the file
  // An empty file has a null address, which is not MAP_FAILED, so it gives an object with null
  // data and size 0.
  if (at == MAP_FAILED) {
    errno = saved;
    return fail("cannot map");
  }
  return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const unsigned char*>(at), size));
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

}  // namespace engine
