#pragma once

#include <string>

namespace Orvane {

enum class AdLogType { Debug = 0, Warn = 1, Error = 2 };

// The SDK's own log: "[OrvaneSDK Monetization] <tag> : <message>", written only while the
// settings switch debugging on.
class OrvaneLogger {
 public:
  static void Log(const std::string& tag, const std::string& message, AdLogType adLogType = AdLogType::Debug);

  static bool IsLoggingEnabled() { return _isLoggingEnabled; }
  static void SetLoggingEnabled(bool enabled) { _isLoggingEnabled = enabled; }

 private:
  static constexpr const char* _tagName = "OrvaneSDK Monetization";
  static inline bool _isLoggingEnabled = false;
};

}  // namespace Orvane
