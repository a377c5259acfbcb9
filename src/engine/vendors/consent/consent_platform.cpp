/*
 * Decides whether ads may be requested and runs the consent forms. Two facts drive it: the answer
 * in the settings store, which outlives the process, and a per-run flag that a successful Update
 * sets. Where no form is required the flag alone opens CanRequestAds, so Update has to succeed
 * first in each such run. Results come back through VendorDeliveries or from the form's button
 * callback.
 */
#include "engine/vendors/consent/consent_platform.h"

#include <memory>

#include "engine/platform/network.h"
#include "engine/runtime.h"
#include "engine/storage/settings_store.h"
#include "engine/vendors/modal_panel.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::consent {
namespace {

// Per run: a new process must refresh the status again.
struct ConsentRunState {
  bool refreshed = false;
};
bool& StatusRefreshed() { return Runtime::Current().Service<ConsentRunState>().refreshed; }

double ConsentLatency(const char* path) { return VendorConfig::Instance().Seconds(path, 0); }

bool HasAnswer() { return !SettingsStore::Instance().GetString(ConsentInformation::kAnswerKey).empty(); }

// Calls back later with the configured error, or with success when there is none.
void Answer(double latency, const std::string& error, std::function<void(const FormError*)> callback) {
  VendorDeliveries::After(latency, [error, callback = std::move(callback)] {
    if (!callback) return;
    if (error.empty()) {
      callback(nullptr);
    } else {
      // The error lives only as long as this call, so a receiver that needs the text later must
      // copy it.
      const FormError e{error};
      callback(&e);
    }
  });
}

// textsPath is a settings prefix: "consent.form" makes the title come from "consent.form.title". A
// shown form reports nullptr whichever button closes it.
void ShowForm(const char* name, const char* textsPath, std::function<void(const FormError*)> onClosed) {
  const VendorConfig& config = VendorConfig::Instance();
  const std::string texts(textsPath);
  ModalPanelSpec spec{name,
                      config.String(texts + ".title", "Your privacy"),
                      config.String(texts + ".body", ""),
                      {{"ConsentAcceptButton", config.String(texts + ".accept", "Consent")},
                       {"ConsentRejectButton", config.String(texts + ".reject", "Do not consent")}}};
  ShowModalPanel(spec, [onClosed = std::move(onClosed)](const std::string& button) {
    SettingsStore& store = SettingsStore::Instance();
    // Anything but the accept button is stored as "reject". The answer is saved before onClosed
    // runs, so a callback that asks CanRequestAds already sees it.
    store.SetString(ConsentInformation::kAnswerKey, button == "ConsentAcceptButton" ? "consent" : "reject");
    store.Save();
    if (onClosed) onClosed(nullptr);
  });
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters&, std::function<void(const FormError*)> onUpdated) {
  // The consent status is asked of the service: without a connection the request fails.
  const std::string error =
      Network::forcedOffline() ? "Error making request." : VendorConfig::Instance().String("consent.updateError", "");
  Answer(ConsentLatency("consent.updateLatencySeconds"), error,
         [onUpdated = std::move(onUpdated)](const FormError* e) {
           // Set before the callback, which may call CanRequestAds at once. A failed refresh
           // leaves the flag alone, so an earlier success in the same run still counts.
           if (!e) StatusRefreshed() = true;
           if (onUpdated) onUpdated(e);
         });
}

bool ConsentInformation::CanRequestAds() {
  // A stored "reject" passes as well: the result says that the question is settled, not what the
  // player chose.
  return HasAnswer() || (StatusRefreshed() && !VendorConfig::Instance().Bool("consent.formRequired", true));
}

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(const FormError*)> onClosed) {
  const VendorConfig& config = VendorConfig::Instance();
  const double latency = ConsentLatency("consent.formLatencySeconds");
  // The second test matters before Update has succeeded: CanRequestAds is then false even where no
  // form is required, and without the test a form would open.
  if (ConsentInformation::CanRequestAds() || !config.Bool("consent.formRequired", true)) {
    Answer(0, "", std::move(onClosed));
    return;
  }
  if (const std::string error = config.String("consent.formError", ""); !error.empty()) {
    Answer(latency, error, std::move(onClosed));
    return;
  }
  // The lambda is mutable so that the captured callback can be moved on into ShowForm.
  VendorDeliveries::After(latency, [onClosed = std::move(onClosed)]() mutable {
    ShowForm("ConsentForm", "consent.form", std::move(onClosed));
  });
}

// There is no CanRequestAds check, so the form opens even after an earlier answer, and the new
// choice replaces the stored one.
void ConsentForm::ShowPrivacyOptionsForm(std::function<void(const FormError*)> onClosed) {
  const VendorConfig& config = VendorConfig::Instance();
  const double latency = ConsentLatency("consent.formLatencySeconds");
  if (const std::string error = config.String("consent.privacyOptionsError", ""); !error.empty()) {
    Answer(latency, error, std::move(onClosed));
    return;
  }
  VendorDeliveries::After(latency, [onClosed = std::move(onClosed)]() mutable {
    ShowForm("PrivacyOptionsForm", "consent.privacyOptions", std::move(onClosed));
  });
}

}  // namespace engine::vendors::consent
