#pragma once

#include <string>

namespace engine::vendors::firebase {

// Crash reporting: only the user id that crash reports would carry. A runtime service.
class Crashlytics {
 public:
  static Crashlytics& Instance();

  void SetUserId(const std::string& id) { userId_ = id; }
  const std::string& userId() const { return userId_; }

 private:
  std::string userId_;
};

}  // namespace engine::vendors::firebase
