/*
 * Gives tests a scratch folder that lives as long as its object: the constructor makes it, the
 * destructor deletes it, and the slash operator builds paths inside it.
 */
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

namespace engine::testing {

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag) {
    static int counter = 0;
    // The process id keeps parallel test runs apart, the counter keeps folders with the same tag
    // apart within one run.
    path_ = std::filesystem::temp_directory_path() /
            ("shopfloor-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a killed run may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
