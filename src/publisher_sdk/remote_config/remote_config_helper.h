#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

// The game's guard around remote configuration: asks for it again at every sub-game start and
// end until one attempt has brought values. Single, survives scene loads.
class RemoteConfigHelper : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  static RemoteConfigHelper* Instance() { return _instance.get(); }
  static inline bool IsRemoteSuccessfullyFetched = false;

  void OnRemoteConfigFetched(const RemoteConfigParameters* parameters);
  // Starts an attempt while none has succeeded, and only when Firebase is initialised with
  // remote configuration enabled.
  static void InitializeRemoteConfig();

 private:
  static inline engine::Ref<RemoteConfigHelper> _instance;
};

}  // namespace Orvane
