/*
 * Turns a tester's toggle into the stored test group and lets the splash go on. UpdatePanel
 * carries the group to the toggles and OnContinue carries the toggle back, both through the test
 * groups handler.
 */
#include "core/start_up/selection_panel_controller.h"

#include "core/start_up/sdk_splash_loader.h"
#include "core/start_up/test_groups_handler.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"

namespace Pelko::Runtime {

void SelectionPanelController::Reflect(engine::FieldVisitor& v) {
  v.Field("_sdkSplashLoader", _sdkSplashLoader);
  v.Field("_testGroupsHandler", _testGroupsHandler);
  v.Field("_toggles", _toggles);
  v.Field("_selectedTGText", _selectedTGText);
  v.Field("_continueButton", _continueButton);
}

void SelectionPanelController::UpdatePanel() {
  if (!_testGroupsHandler) return;
  if (_selectedTGText) _selectedTGText->text = _testGroupsHandler->GetSelectedTestGroupName();
  if (!_testGroupsHandler->IsTestGroupSelected()) return;
  // Group 2 belongs to toggle 1. GetTestGroupID gives the stored group only in forced mode, which
  // is when the splash loader opens this panel.
  const int index = _testGroupsHandler->GetTestGroupID() - 1;
  if (index >= 0 && index < static_cast<int>(_toggles.size()) && _toggles[static_cast<size_t>(index)])
    _toggles[static_cast<size_t>(index)]->SetIsOn(true);
}

int SelectionPanelController::FirstToggleOn() const {
  for (size_t i = 0; i < _toggles.size(); ++i)
    if (_toggles[i] && _toggles[i]->isOn()) return static_cast<int>(i);
  return -1;
}

void SelectionPanelController::OnContinue() {
  const int index = FirstToggleOn();
  if (index < 0) {
    engine::Log::Info("Test group selection: pick a group before Continue");
    return;
  }
  // The choice is stored first because OnSelectionComplete reads the group back from its handler;
  // a refused index leaves the panel waiting.
  if (!_testGroupsHandler || !_testGroupsHandler->SetSelectedTestGroup(index)) return;
  if (_sdkSplashLoader) _sdkSplashLoader->OnSelectionComplete();
}

}  // namespace Pelko::Runtime
