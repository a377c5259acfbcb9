#pragma once

#include <optional>
#include <string>

namespace engine::vendors::ironsource {

// ironSource's ad-quality module: watches the ads shown once started with the app key, and takes
// the user's consent to tracking. A runtime service.
class IronSourceAdQuality {
 public:
  static IronSourceAdQuality& Instance();
  static void Initialize(const std::string& appKey) { Instance().Start(appKey); }
  static void SetUserConsent(bool consent) { Instance().consent_ = consent; }

  bool initialized() const { return initialized_; }
  std::optional<bool> userConsent() const { return consent_; }

 private:
  void Start(const std::string& appKey);

  bool initialized_ = false;
  std::optional<bool> consent_;
};

}  // namespace engine::vendors::ironsource
