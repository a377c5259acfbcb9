#pragma once

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {

// Chooses its canvas's scale factor from the screen size. With ScaleWithScreenSize and
// MatchWidthOrHeight, the factor is interpolated in log space between the width ratio (match 0)
// and the height ratio (match 1) against the reference resolution.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  void Reflect(FieldVisitor& v) override;

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};  // portrait phone
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // for ConstantPixelSize

  float ScaleFactorFor(const Vector2& screenSize) const;
};

}  // namespace engine
