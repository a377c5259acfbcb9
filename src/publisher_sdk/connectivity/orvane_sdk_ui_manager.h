#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "publisher_sdk/connectivity/orvane_sdk_ui_panel.h"
#include "publisher_sdk/orvane_logger.h"

namespace Orvane {

// The SDK overlay: a canvas above the game's own screens holding the SDK's panels (the
// no-internet panel and the feedback panel). Created once from "Prefabs/OrvaneSdkUiManager"
// when the test group is known; survives scene loads.
class OrvaneSDKUIManager : public engine::Component {
 public:
  static constexpr int CanvasSortingOrder = 32767;
  static constexpr const char* DebugTag = "OrvaneSDKUIManager";

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  static OrvaneSDKUIManager* Instance() { return _instance.get(); }

  std::vector<engine::Ref<OrvaneSDKUIPanel>> orvaneSdkUiPanels;

  // The first panel of type T; none is logged.
  template <class T>
  void SetPanelActive(bool active) {
    if (T* panel = FindPanel<T>()) {
      panel->SetPanelActive(active);
      return;
    }
    Log(std::string(T::kPanelName) + "  not found in OrvaneSdkUiPanels List.", AdLogType::Error);
  }
  template <class T>
  T* FindPanel() const {
    for (const auto& slot : orvaneSdkUiPanels)
      if (T* panel = dynamic_cast<T*>(slot.get())) return panel;
    return nullptr;
  }

  // Moves the overlay above everything: last among its siblings, the highest sorting order.
  void BringToTop();
  engine::Canvas* canvas() const { return _orvaneSDKUiCanvas.get(); }

 private:
  void OnInternetConnectionStatusChanged(bool online);
  void OnFeedbackPanelRequested(bool active);
  static void Log(const std::string& message, AdLogType type = AdLogType::Debug);

  static inline engine::Ref<OrvaneSDKUIManager> _instance;
  engine::Ref<engine::Canvas> _orvaneSDKUiCanvas;
};

}  // namespace Orvane
