#pragma once

#include <vector>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Pelko::Runtime {

class SDKSplashLoader;
class TestGroupsHandler;

// The tester's choice of test group on the splash screen: one toggle per group and Continue.
class SelectionPanelController : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m) { m.Add("OnContinue", &SelectionPanelController::OnContinue); }

  // Shows the stored group's name and switches its toggle on.
  void UpdatePanel();
  // Takes the first toggle that is on; with none on it waits for one.
  void OnContinue();

  engine::Ref<SDKSplashLoader> _sdkSplashLoader;
  engine::Ref<TestGroupsHandler> _testGroupsHandler;
  std::vector<engine::Ref<engine::Toggle>> _toggles;
  engine::Ref<engine::Text> _selectedTGText;
  engine::Ref<engine::Button> _continueButton;  // bound to OnContinue in the scene

 private:
  int FirstToggleOn() const;
};

}  // namespace Pelko::Runtime
