/*
 * Translates dependency statuses to and from their names and runs the check that other services
 * wait for. The outcome is chosen when the check is requested and delivered later; an Available
 * result sets available_, and a later failure does not clear it.
 */
#include "engine/vendors/firebase/firebase_app.h"

#include <array>
#include <utility>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::firebase {
namespace {

// Both lookups use this table, so a new status needs a row and a larger array size. Without a row
// it would be named "UnavailableOther" and could not be parsed.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  for (const auto& [value, name] : kStatusNames)
    if (value == status) return name;
  return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
  // The match is exact, so "available" in lower case gives nullopt and the check then reports
  // UnavailableOther.
  for (const auto& [value, text] : kStatusNames)
    if (name == text) return value;
  return std::nullopt;
}

App& App::Instance() { return Runtime::Current().Service<App>(); }

void App::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  const VendorConfig& config = VendorConfig::Instance();
  const std::string name = config.String("firebase.dependencyStatus", "Available");
  std::optional<DependencyStatus> status = ParseDependencyStatus(name);
  if (!status) {
    Log::Warn("firebase stand-in: unknown firebase.dependencyStatus \"" + name + "\"; reporting UnavailableOther");
    status = DependencyStatus::UnavailableOther;
  }
  // The callback holds a plain this, so the service must still exist when the delivery runs.
  VendorDeliveries::After(config.Seconds("firebase.startDelaySeconds", 0), [this, s = *status, done = std::move(done)] {
    // Set before done runs, so its code can already use the services that test available().
    if (s == DependencyStatus::Available) available_ = true;
    if (done) done(s);
  });
}

}  // namespace engine::vendors::firebase
