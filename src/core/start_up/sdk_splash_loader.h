#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

class SelectionPanelController;
class TestGroupsHandler;

// The splash scene's flow: waits for the SDK's test group, lets a tester force one when the
// handler says so, then loads the core scene.
class SDKSplashLoader : public engine::Component {
 public:
  static constexpr int kCoreSceneIndex = 1;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static SDKSplashLoader* Instance() { return instance_.get(); }
  void OnSelectionComplete();

  engine::Ref<TestGroupsHandler> testGroupsHandler;
  engine::Ref<SelectionPanelController> _selectionPanelController;
  engine::Ref<engine::Camera> _camera;  // disabled until the selection panel is needed

  // The zero-based group the splash settled on.
  static inline engine::CallbackList<int> SelectionComplete;

 private:
  void OnTestGroupFound(int group);

  static inline engine::Ref<SDKSplashLoader> instance_;
  engine::CallbackList<int>::Id listener_ = 0;
  bool completed_ = false;
};

}  // namespace Pelko::Runtime
