#pragma once

#include <optional>
#include <string>
#include <vector>

#include "publisher_sdk/remote_config/orvane_remote_config_parameter.h"

namespace Orvane {

// The test groups for which the no-internet screen is active.
struct NoInternetData {
  explicit NoInternetData(std::vector<int> activeTargetGroups = {}) : ActiveTargetGroups(std::move(activeTargetGroups)) {}

  std::vector<int> ActiveTargetGroups;

  // Member names match without regard to case; a missing or null list is empty. Nothing (with
  // the reason in *error) for text that is not such an object.
  static std::optional<NoInternetData> Parse(const std::string& text, std::string* error = nullptr);
  std::string ToString() const;  // its JSON, e.g. {"ActiveTargetGroups":[2,3]}
};

// "NoInternetConfig": the last fetched value is kept in the key-value store under the same key,
// so it survives restarts and holds offline.
class NoInternetConfig : public OrvaneRemoteConfigParameter {
 public:
  static constexpr const char* kKey = "NoInternetConfig";

  std::string Key() const override { return kKey; }
  std::string GetDefaultValue() const override { return NoInternetData().ToString(); }
  // A NoInternetData: the stored one, or the default when none is stored or it does not parse.
  std::any GetValue() const override;
  // Stores the text and saves the store at once; text that does not parse keeps the stored value.
  void SetValue(const std::string& value) override;

  // GetValue, typed.
  static NoInternetData Current();
};

}  // namespace Orvane
