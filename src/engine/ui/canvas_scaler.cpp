/*
 * Derives a scale factor from the screen size without storing it; the caller applies the result.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"

namespace engine {

void CanvasScaler::Reflect(FieldVisitor& v) {
  v.Field("uiScaleMode", uiScaleMode);
  v.Field("referenceResolution", referenceResolution);
  v.Field("screenMatchMode", screenMatchMode);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("scaleFactor", scaleFactor);
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
  // A reference resolution that is not positive cannot be divided by, so it falls back to the
  // constant factor.
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1;
  if (screen.x <= 0 || screen.y <= 0) return 1;
  const float wide = screen.x / referenceResolution.x;
  const float tall = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    // For width ratio 2 and height ratio 1, Expand picks 1 and Shrink picks 2.
    case ScreenMatchMode::Expand: return std::min(wide, tall);
    case ScreenMatchMode::Shrink: return std::max(wide, tall);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Ratios of 2 and 0.5 at match 0.5 cancel out to 1, where a linear blend would give 1.25.
  return std::exp2(std::log2(wide) * (1 - match) + std::log2(tall) * match);
}

}  // namespace engine
