#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine::vendors::consent {
struct FormError;
}

namespace Orvane {

// Runs the consent step through the consent platform: once at start-up (Request), and on demand
// the privacy-options form. Each request's callback runs exactly once, when its own step is over,
// whatever the outcome. The start-up callback and the privacy-options callback are kept apart, so
// a privacy-options request made while the start-up step is pending cannot take the start-up
// callback's place (the ad providers hang on that one).
class OrvaneGoogleConsentManager : public std::enable_shared_from_this<OrvaneGoogleConsentManager> {
 public:
  static constexpr const char* kTag = "OrvaneGoogleConsentManager";

  void Request(std::function<void()> onCompleted);
  void ShowPrivacyOptionForm(std::function<void()> onCompleted);

  bool isConsentAlreadyProvided() const { return _isConsentAlreadyProvided; }
  bool hasPendingRequest() const { return static_cast<bool>(_onCompleted); }

 private:
  void OnConsentInfoUpdated(const engine::vendors::consent::FormError* error);
  void OnFormClosed(const engine::vendors::consent::FormError* error);
  static void Complete(std::function<void()>& pending);

  std::function<void()> _onCompleted;                // start-up step
  std::function<void()> _onPrivacyOptionsCompleted;  // privacy-options form
  bool _isConsentAlreadyProvided = false;
};

}  // namespace Orvane
