#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Orvane {

// The game's side of the connectivity watch: asks the controller at fixed moments (sub-game
// start and end, the store's interstitial timer) for the test groups that the remote
// "NoInternetConfig" names, and freezes game time while the device is offline. Single,
// survives scene loads.
class NoInternetHelper : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  static NoInternetHelper* Instance() { return _instance.get(); }
  // The game's test group; the game points it at its own test-group handler. Until then the
  // SDK's active group.
  static inline std::function<int()> TestGroupId;

  void CheckConnection();
  static bool IsNoInternetCheckEnabledForTargetGroup();
  void HandleInternetConnectionStatusChanged(bool online);
  void HandleInternetConnectionOn();
  void HandleInternetConnectionOff();

 private:
  static inline engine::Ref<NoInternetHelper> _instance;
  uint64_t subscription_ = 0;
};

}  // namespace Orvane
