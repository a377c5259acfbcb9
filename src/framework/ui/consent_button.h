#pragma once

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "framework/ui/custom_button_base.h"

namespace Orvane {

// The SDK's two-state button on the game's screens. It only switches its own look; nothing
// reads its state. It lives here, beside the button family it derives from, because the SDK sits
// below the game's framework and may not include it.
class ConsentButton : public Pelko::UI::CustomButtonBase {
 public:
  static constexpr int kShadowDarkenPercent = 20;

  void Reflect(engine::FieldVisitor& v) override;
  void OnButtonPressed() override;

  void Set(bool value);
  bool GetState() const { return state; }

  bool state = false;
  engine::Ref<engine::GameObject> on;
  engine::Ref<engine::GameObject> off;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> shadow;  // the drop shadow under the button's graphic
  engine::Color onColor{0.18f, 0.8f, 0.44f, 1};
  engine::Color offColor{0.6f, 0.62f, 0.66f, 1};
};

}  // namespace Orvane
