#pragma once

#include <string>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

// The single chest: when shown it unlocks a random locked item and lets it rise from the chest;
// the end of its opening animation shows the reward and the OK button.
class ChestController : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);
  void OnEnable() override;

  void AnimationCompleted();
  void Reset();

  // Parent of one display object per reward, each named after it; made from the reward's
  // template the first time it is won.
  engine::Ref<engine::GameObject> itemsHolder;

 private:
  struct Shown {
    std::string text;
    std::string id;  // the product, for its picture
  };
  // The unlocked item, or money when every item is unlocked already.
  Shown GiveReward();
  void ShowDisplay(const std::string& id, const std::string& itemTemplate);

  bool rewardShown_ = false;  // the end of the animation shows the reward once per opening
};

}  // namespace Pelko::Runtime
