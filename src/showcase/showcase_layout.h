#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace showcase {

// Fits the showcase to the screen's shape: the named UI panel docks at the right of a landscape
// screen and at the bottom of a portrait one, and the camera on this object draws the rest,
// placed so the box `focus` ± `extents` fills its view from the given pitch and yaw. Where the
// panel would take more than its share of the screen, its canvas scales down (to minScale of
// the canvas's own factor at most), so a small window keeps room for the world.
class ShowcaseLayout : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  std::string panel;        // the panel's object, by name
  float panelSize = 440;    // its width (landscape) or height (portrait), canvas units
  float maxWidthShare = 0.4f;    // of a landscape screen's width
  float maxHeightShare = 0.46f;  // of a portrait screen's height
  float minScale = 0.7f;
  engine::Vector3 focus{0, 0, 0};
  engine::Vector3 extents{5, 1, 4};
  float pitch = 40;  // degrees down
  float yaw = 0;
  float margin = 0.04f;  // of the view kept free at the edges

  // Applies the layout for a screen size now.
  void Apply(int screenWidth, int screenHeight);

 private:
  void Frame();
  engine::Ref<engine::RectTransform> panel_;
  engine::Ref<engine::CanvasScaler> scaler_;
  float designedScale_ = 1;
  int appliedWidth_ = 0, appliedHeight_ = 0;
};

}  // namespace showcase
