#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

namespace PelkoSdk {

// The framework's settings, read by PelkoCore from "Pelko/ConfigData".
struct ConfigData {
  static constexpr const char* kResourcePath = "Pelko/ConfigData";

  int reviewStartLevel = 5;   // carried; the review rules do not read it
  int reviewLoopCount = 5;    // carried; the review rules do not read it
  bool manualDisableLoading = false;  // the loading screen stays until the Loader closes it
  std::string loadingScreen;  // template of the loading screen

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace PelkoSdk
