/*
 * Builds events through chained setters and turns them into ordered JSON, leaving out a value or
 * count that was never set. A progression event puts its own fields before the shared ones.
 */
#include "engine/vendors/justtrack/just_track_events.h"

namespace engine::vendors::justtrack {

AppEvent& AppEvent::AddDimension(std::string key, std::string value) {
  // A repeated key keeps its place: a=1, b=2, then a=3 gives a=3, b=2.
  for (auto& d : dimensions_)
    if (d.first == key) {
      d.second = std::move(value);
      return *this;
    }
  dimensions_.emplace_back(std::move(key), std::move(value));
  return *this;
}

// The unit is not stored; Params writes "milliseconds" for any value.
AppEvent& AppEvent::SetValue(double value, Unit) {
  value_ = value;
  return *this;
}

AppEvent& AppEvent::SetCount(double count) {
  count_ = count;
  return *this;
}

nlohmann::ordered_json AppEvent::Params() const {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : dimensions_) params[key] = value;
  if (value_) {
    params["value"] = *value_;
    params["unit"] = "milliseconds";
  }
  if (count_) params["count"] = *count_;
  return params;
}

ProgressionEvent::ProgressionEvent(std::string action, std::string progression1, std::string progression2,
                                   std::string progression3)
    : AppEvent("progression"),
      action_(std::move(action)),
      progressions_{std::move(progression1), std::move(progression2), std::move(progression3)} {}

nlohmann::ordered_json ProgressionEvent::Params() const {
  nlohmann::ordered_json params = {{"action", action_}};
  // Empty levels are skipped without renumbering, so "w1", "", "s3" gives progression1 and
  // progression3.
  for (int i = 0; i < 3; ++i)
    if (!progressions_[i].empty()) params["progression" + std::to_string(i + 1)] = progressions_[i];
  const nlohmann::ordered_json rest = AppEvent::Params();
  for (const auto& [key, value] : rest.items()) params[key] = value;
  return params;
}

}  // namespace engine::vendors::justtrack
