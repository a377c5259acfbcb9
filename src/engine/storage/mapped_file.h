#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A file's bytes mapped read-only: only the pages that are read come into memory, and they are
// the page cache's, so a large file read here and there (a font) costs what is read of it.
// For files nobody rewrites while they are open (installed assets).
class MappedFile {
 public:
  // nullptr when the file cannot be opened or mapped, with the reason in `error` when given.
  static std::unique_ptr<MappedFile> Open(const std::filesystem::path& path, std::string* error = nullptr);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  MappedFile(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  const unsigned char* data_;
  size_t size_;
};

}  // namespace engine
