#pragma once

#include "engine/math/types.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and UI rects. camera is nullptr for screen-space overlay
// canvases (whose world space is screen pixels); otherwise the screen ray of that camera is met
// with the rect's plane.
class RectTransformUtility {
 public:
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  // The point in the rect's local space (origin at its pivot); false when the screen ray runs
  // along the rect's plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace engine
