/*
 * Waits for the SDK's test group, then either opens the selection panel or finishes at once. With
 * the panel open, its Continue calls OnSelectionComplete; otherwise OnTestGroupFound does. Both
 * paths end in announcing the group and loading the core scene.
 */
#include "core/start_up/sdk_splash_loader.h"

#include "core/start_up/selection_panel_controller.h"
#include "core/start_up/test_groups_handler.h"
#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"

namespace Pelko::Runtime {

void SDKSplashLoader::Reflect(engine::FieldVisitor& v) {
  v.Field("testGroupsHandler", testGroupsHandler);
  v.Field("_selectionPanelController", _selectionPanelController);
  v.Field("_camera", _camera);
}

void SDKSplashLoader::Awake() { instance_ = this; }

void SDKSplashLoader::OnEnable() {
  listener_ = Orvane::OrvaneSDKBehaviour::OnTestGroupFound.Add([this](int group) { OnTestGroupFound(group); });
  engine::Localization::UseDeviceLanguage();
}

void SDKSplashLoader::OnDisable() {
  // The callback captures this, so it must not outlive the enabled component.
  Orvane::OrvaneSDKBehaviour::OnTestGroupFound.Remove(listener_);
  listener_ = 0;
}

void SDKSplashLoader::OnTestGroupFound(int) {
  if (!testGroupsHandler || !testGroupsHandler->ForceTestGroup || !_selectionPanelController) {
    OnSelectionComplete();
    return;
  }
  if (_camera) _camera->SetEnabled(true);
  _selectionPanelController->gameObject().SetActive(true);
  _selectionPanelController->UpdatePanel();
}

void SDKSplashLoader::OnSelectionComplete() {
  // The SDK may report its group more than once; the core scene loads once.
  if (completed_) return;
  // Set before the listeners run, so one that calls back here cannot start a second load.
  completed_ = true;
  const int group = testGroupsHandler ? testGroupsHandler->GetTestGroupID() : 1;
  // Groups count from 1, so group 2 is announced as 1; without a handler the announced group is 0.
  SelectionComplete.Invoke(group - 1);
  engine::Runtime::Current().scenes().LoadScene(kCoreSceneIndex);
}

}  // namespace Pelko::Runtime
