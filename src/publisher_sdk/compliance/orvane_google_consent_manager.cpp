/*
 * Runs two consent flows that share one ending. Request refreshes the consent information and goes
 * on to a form only when ads may not be requested yet; ShowPrivacyOptionForm opens its form
 * directly. The platform's callbacks hold weak pointers, so the manager has to be owned by a
 * shared_ptr, and an answer that comes after its destruction is dropped.
 */
#include "publisher_sdk/compliance/orvane_google_consent_manager.h"

#include "engine/vendors/consent/consent_platform.h"
#include "publisher_sdk/orvane_logger.h"

namespace Orvane {

namespace ump = engine::vendors::consent;

namespace {
void Log(const std::string& message) { OrvaneLogger::Log(OrvaneGoogleConsentManager::kTag, message); }
}  // namespace

void OrvaneGoogleConsentManager::Request(std::function<void()> onCompleted) {
  Log("Loading and displaying consent form");
  _onCompleted = std::move(onCompleted);
  // OnFormClosed chooses its log wording by this flag: false for a first grant, true for a later
  // change of options.
  _isConsentAlreadyProvided = false;
  std::weak_ptr<OrvaneGoogleConsentManager> weak = weak_from_this();
  ump::ConsentInformation::Update(ump::ConsentRequestParameters{}, [weak](const ump::FormError* e) {
    if (auto self = weak.lock()) self->OnConsentInfoUpdated(e);
  });
}

void OrvaneGoogleConsentManager::OnConsentInfoUpdated(const ump::FormError* e) {
  // A failed update still completes the step, so whatever waits on the callback goes on without a
  // form.
  if (e) {
    Log("Consent form closed with  error:  " + e->Message);
    Complete(_onCompleted);
    return;
  }
  if (ump::ConsentInformation::CanRequestAds()) {
    Log("Consent already granted. Skipping form display.");
    Complete(_onCompleted);
    return;
  }
  std::weak_ptr<OrvaneGoogleConsentManager> weak = weak_from_this();
  ump::ConsentForm::LoadAndShowConsentFormIfRequired([weak](const ump::FormError* error) {
    if (auto self = weak.lock()) {
      // The flag is set before the callback runs, so a callback that reads
      // isConsentAlreadyProvided sees true.
      self->OnFormClosed(error);
      Complete(self->_onCompleted);
    }
  });
}

void OrvaneGoogleConsentManager::ShowPrivacyOptionForm(std::function<void()> onCompleted) {
  Log("Requesting consent update");
  _onPrivacyOptionsCompleted = std::move(onCompleted);
  _isConsentAlreadyProvided = true;
  std::weak_ptr<OrvaneGoogleConsentManager> weak = weak_from_this();
  ump::ConsentForm::ShowPrivacyOptionsForm([weak](const ump::FormError* error) {
    if (auto self = weak.lock()) {
      self->OnFormClosed(error);
      Complete(self->_onPrivacyOptionsCompleted);
    }
  });
}

void OrvaneGoogleConsentManager::OnFormClosed(const ump::FormError* e) {
  if (!_isConsentAlreadyProvided) Log(e ? "Consent Grant Failed" : "Consent granted successfully");
  else Log(e ? "Failed to update consent: " + e->Message : "Consent info updated successfully");
  // Set after an error too: it records that a form step has ended, not which answer was given.
  _isConsentAlreadyProvided = true;
}

void OrvaneGoogleConsentManager::Complete(std::function<void()>& pending) {
  // Cleared before the call, so a callback that starts a new request keeps that one pending.
  std::function<void()> callback = std::move(pending);
  // A moved-from std::function has an unspecified value; hasPendingRequest needs it to be truly
  // empty.
  pending = nullptr;
  if (callback) callback();
}

}  // namespace Orvane
