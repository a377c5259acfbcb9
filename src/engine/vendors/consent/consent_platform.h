#pragma once

#include <functional>
#include <string>

namespace engine::vendors::consent {

// What went wrong with a consent step.
struct FormError {
  std::string Message;
};

// Options of a consent-info refresh; the defaults (no age tag, no debug geography) are all the
// game uses.
struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

// The consent platform's status. Behaviour from the vendor settings ("consent.*", see
// assets/vendors/consent.json): latency, whether a first-run player must answer a form, and
// errors to report. The player's answer is kept in the settings store, so the form is asked once
// per installation.
class ConsentInformation {
 public:
  static constexpr const char* kAnswerKey = "vendors.consent.answer";

  // Refreshes the status; the callback comes once, with nullptr on success or the error.
  static void Update(const ConsentRequestParameters& parameters, std::function<void(const FormError*)> onUpdated);
  // Ads may be requested without showing a form: the player has answered, or no form is required
  // here and the status has been refreshed.
  static bool CanRequestAds();
};

// The forms: each callback comes once, when the form has closed (or was not needed), with
// nullptr or the error. The forms are modal panels with the buttons "ConsentAcceptButton" and
// "ConsentRejectButton"; either answer is stored.
class ConsentForm {
 public:
  static void LoadAndShowConsentFormIfRequired(std::function<void(const FormError*)> onClosed);
  static void ShowPrivacyOptionsForm(std::function<void(const FormError*)> onClosed);
};

}  // namespace engine::vendors::consent
