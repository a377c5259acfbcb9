#pragma once

#include <string>

#include "engine/platform/screen.h"

namespace engine {

// Facts about the machine the game runs on, as the game and the SDK report them.
class Device {
 public:
  // "<vendor> <product>" from the firmware tables, else the machine type from uname.
  static std::string model();
  static std::string platform() { return "Linux"; }
  // Kernel and distribution, e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
  static std::string operatingSystem();

  // From the locale in LC_ALL, LC_MESSAGES or LANG (first set), e.g. "de_DE.UTF-8": language
  // "German", languageCode "de", region "DE". Without a usable locale ("C", unset): English,
  // "en", "US"; a locale without a territory gives region "US" too. Languages the game does not
  // know are "Unknown".
  static std::string language();
  static std::string languageCode();
  static std::string region();

  // 32 lowercase hex digits, made once and kept in the persistent data folder ("device_id").
  static std::string uniqueId();

  static int screenWidth() { return Screen::width(); }
  static int screenHeight() { return Screen::height(); }
  static Rect safeArea() { return Screen::safeArea(); }
};

}  // namespace engine
