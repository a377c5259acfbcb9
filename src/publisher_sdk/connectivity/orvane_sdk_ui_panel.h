#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Orvane {

class IPanel {
 public:
  virtual ~IPanel() = default;
  virtual void Initialize() = 0;
  virtual void SetPanelActive(bool active) = 0;
};

// A panel of the SDK overlay. The overlay initialises each panel once; a panel starts hidden.
class OrvaneSDKUIPanel : public engine::Component, public IPanel {
 public:

  void Initialize() override { SetPanelActive(false); }
  // Logs "Setting <class> :  to <flag>" and shows or hides the panel's object.
  void SetPanelActive(bool active) override;

  // The class name without its namespace, as logs name panels.
  virtual const char* PanelName() const = 0;
};

}  // namespace Orvane
