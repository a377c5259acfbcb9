/*
 * Derives the installation id and auth token from the device id and sends both through Answer,
 * which picks success or failure and delivers it later. The outcome is settled when the call is
 * made, so a change of connection or settings during the delay does not alter it.
 */
#include "engine/vendors/firebase/installations.h"

#include <utility>

#include "engine/platform/device.h"
#include "engine/platform/network.h"
#include "engine/runtime.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::firebase {

Installations& Installations::Instance() { return Runtime::Current().Service<Installations>(); }

// Installation ids are 22 characters starting with c, d, e or f.
std::string Installations::InstallationId() { return std::string("f").append(Device::uniqueId(), 0, 21); }

void Installations::GetIdAsync(Continuation<std::string> done) { Answer(std::move(done), InstallationId()); }

void Installations::GetTokenAsync(bool forceRefresh, Continuation<std::string> done) {
  // Counted even if the request then fails. Tokens end in ".0" until the first forced refresh and
  // in ".1" after it; the count is not saved.
  if (forceRefresh) ++refreshes_;
  Answer(std::move(done), "fis." + InstallationId() + "." + std::to_string(refreshes_));
}

void Installations::Answer(Continuation<std::string> done, std::string value) {
  const VendorConfig& config = VendorConfig::Instance();
  // Being offline takes precedence over a configured failure message.
  const std::string failure = Network::forcedOffline() ? "Firebase Installations Service is unavailable. Please try again later."
                                                       : config.String("firebase.installations.failure", "");
  TaskResult<std::string> result =
      failure.empty() ? TaskResult<std::string>::Success(std::move(value)) : TaskResult<std::string>::Fault(failure);
  VendorDeliveries::After(config.Seconds("firebase.installations.delaySeconds", 0),
                          [done = std::move(done), result = std::move(result)] {
                            if (done) done(result);
                          });
}

}  // namespace engine::vendors::firebase
