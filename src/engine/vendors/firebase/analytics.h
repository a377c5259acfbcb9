#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine::vendors::firebase {

// One typed parameter of an Analytics event.
struct Parameter {
  using Value = std::variant<std::string, int64_t, double>;

  Parameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
  Parameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}
  Parameter(std::string name, int64_t value) : name(std::move(name)), value(value) {}
  Parameter(std::string name, int value) : name(std::move(name)), value(int64_t{value}) {}
  Parameter(std::string name, double value) : name(std::move(name)), value(value) {}

  std::string name;
  Value value;
};

// Firebase Analytics. Every event it accepts is written to events.jsonl with sink "firebase".
// Events while collection is off, or before the dependency check reported Available, are
// dropped with a warning. A runtime service.
class Analytics {
 public:
  static constexpr double kDefaultSessionTimeoutSeconds = 30 * 60;

  static Analytics& Instance();

  void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
  void SetUserProperty(const std::string& name, const std::string& value) { userProperties_[name] = value; }
  void SetSessionTimeoutDuration(double seconds) { sessionTimeoutSeconds_ = seconds; }
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

  bool collectionEnabled() const { return collectionEnabled_; }
  const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
  double sessionTimeoutSeconds() const { return sessionTimeoutSeconds_; }

 private:
  bool collectionEnabled_ = true;
  std::map<std::string, std::string> userProperties_;
  double sessionTimeoutSeconds_ = kDefaultSessionTimeoutSeconds;
};

}  // namespace engine::vendors::firebase
