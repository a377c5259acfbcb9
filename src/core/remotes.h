#pragma once

#include <string>

namespace PelkoSdk {

// The framework's remote values: from the remote configuration once it is initialised, else from
// the local defaults of RemoteData, else the caller's default. A text that does not read as the
// asked type yields the caller's default.
class Remotes {
 public:
  static std::string GetRemoteStringValue(const std::string& key, const std::string& notFound_return);
  static bool GetRemoteBoolValue(const std::string& key, bool notFound_return);
  static int GetRemoteIntValue(const std::string& key, int notFound_return);
  static float GetRemoteFloatValue(const std::string& key, float notFound_return);
};

}  // namespace PelkoSdk
