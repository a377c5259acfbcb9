#pragma once

#include <string>

namespace engine {

// What the application says about itself (reports, about boxes): its product name and version,
// from the resource "Application" (assets/Application.json).
class ApplicationInfo {
 public:
  static constexpr const char* kResourcePath = "Application";

  static std::string productName();
  static std::string version();
};

}  // namespace engine
