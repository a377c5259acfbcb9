#pragma once

#include "engine/core/object.h"
#include "publisher_sdk/connectivity/orvane_sdk_ui_panel.h"

namespace Orvane {

class NoInternetConnectionDetailsDefaultPanel;

// The no-internet panel of the SDK overlay: the default details panel filled from the settings,
// or a copy of the custom template the settings name.
class InternetConnectionPanel : public OrvaneSDKUIPanel {
 public:
  static constexpr const char* kPanelName = "InternetConnectionPanel";

  const char* PanelName() const override { return kPanelName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Initialize() override;

  engine::Ref<NoInternetConnectionDetailsDefaultPanel> noInternetDefaultPanel;
};

}  // namespace Orvane
