#pragma once

#include <string>

#include "engine/vendors/firebase/firebase_task.h"

namespace engine::vendors::firebase {

// Firebase Installations: the app instance's id, stable per device, and its auth token (a new
// one on each forced refresh). "firebase.installations.failure" (a message) makes the calls
// fail; answers come after "firebase.installations.delaySeconds". A runtime service.
class Installations {
 public:
  static Installations& Instance();

  void GetIdAsync(Continuation<std::string> done);
  void GetTokenAsync(bool forceRefresh, Continuation<std::string> done);

  static std::string InstallationId();

 private:
  void Answer(Continuation<std::string> done, std::string value);
  int refreshes_ = 0;
};

}  // namespace engine::vendors::firebase
