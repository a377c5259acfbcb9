#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace engine::vendors::firebase {

// What the dependency check reports, named as the Firebase SDK names it.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

// The Firebase app: the check-and-fix of its dependencies, which every other service waits for.
// The outcome is the vendor setting "firebase.dependencyStatus" ("Available" unless a test or
// vendors.json names a failure), delivered after "firebase.startDelaySeconds" on the main thread.
// A runtime service.
class App {
 public:
  static App& Instance();

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // True once a check has reported Available; services refuse work before that.
  bool available() const { return available_; }

 private:
  bool available_ = false;
};

}  // namespace engine::vendors::firebase
