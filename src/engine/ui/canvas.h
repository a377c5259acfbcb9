#pragma once

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

// A screen-space overlay: its rect covers the screen, divided by the scale factor, so children
// are laid out in canvas units while world space stays in screen pixels. Canvases draw in
// increasing sortingOrder (equal orders in the order they were enabled); inside one canvas the
// hierarchy order is the draw order. A canvas under another canvas is part of that one.
class Canvas : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  int sortingOrder = 0;

  // Screen pixels per canvas unit: the CanvasScaler's result, or the value set here without one.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }

  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  // Sizes and places the canvas over the screen; the layout pass calls it every frame.
  void FitScreen();

 private:
  float scaleFactor_ = 1;
};

}  // namespace engine
