#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::vendors::justtrack {

enum class Unit { Milliseconds };

// An event as the attribution service takes it: dimensions in the order added, an optional
// value with its unit and an optional count.
class AppEvent {
 public:
  explicit AppEvent(std::string name) : name_(std::move(name)) {}

  AppEvent& AddDimension(std::string key, std::string value);
  AppEvent& SetValue(double value, Unit unit);
  AppEvent& SetCount(double count);

  const std::string& name() const { return name_; }
  const std::vector<std::pair<std::string, std::string>>& dimensions() const { return dimensions_; }
  std::optional<double> value() const { return value_; }
  std::optional<double> count() const { return count_; }
  // The params of its events.jsonl line: the dimensions in order, then value and count.
  nlohmann::ordered_json Params() const;

 protected:
  std::string name_;
  std::vector<std::pair<std::string, std::string>> dimensions_;
  std::optional<double> value_;
  std::optional<double> count_;
};

// A step of the player's progression: an action ("start", "fail", "complete") on up to three
// levels of progression names. Published under the name "progression".
class ProgressionEvent : public AppEvent {
 public:
  ProgressionEvent(std::string action, std::string progression1, std::string progression2, std::string progression3);

  const std::string& action() const { return action_; }
  const std::string& progression(int level) const { return progressions_[level - 1]; }
  // The action and the progression names, then what an app event has.
  nlohmann::ordered_json Params() const;

 private:
  std::string action_;
  std::string progressions_[3];
};

// Revenue of one shown ad.
struct AdImpression {
  std::string unit;  // "banner", "interstitial", "rewarded", "app open"
  std::string network;
  std::string placement;
  double revenue = 0;
  std::string currency;
};

}  // namespace engine::vendors::justtrack
