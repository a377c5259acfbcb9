#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace showcase {

// Fits the showcase to the screen's shape: the named UI panel docks at the right of a landscape
// screen and at the bottom of a portrait one, and the camera on this object draws the rest,
// placed so the box `focus` ± `extents` fills its view from the given pitch and yaw.
class ShowcaseLayout : public engine::Component {
 public:
  const char* TypeName() const override { return "ShowcaseLayout"; }
  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  std::string panel;        // the panel's object, by name
  float panelSize = 440;    // its width (landscape) or height (portrait), canvas units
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
  int appliedWidth_ = 0, appliedHeight_ = 0;
};

}  // namespace showcase
