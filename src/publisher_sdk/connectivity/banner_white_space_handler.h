#pragma once

#include "engine/core/object.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Orvane {

// Keeps a blank strip at the bottom of the screen for the banner ad: as tall as the safe area's
// bottom inset plus a margin and the banner's own 22.5 canvas units. Created from
// "BannerWhiteSpace" at SDK start-up; the ad providers show the strip while a banner is up.
class BannerWhiteSpaceHandler : public engine::Component {
 public:
  static constexpr float kBannerHeight = 22.5f;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static BannerWhiteSpaceHandler* instance() { return _instance.get(); }
  // Nothing when there is no spacer.
  static void SetWhiteSpaceActive(bool active);

  engine::Ref<engine::Canvas> myCanvas;
  engine::Ref<engine::RectTransform> whiteSpaceTransform;
  float marginPoints = 2;

  // The strip's height in canvas units for the current screen.
  float StripHeight() const;

 private:
  void Apply();

  static inline engine::Ref<BannerWhiteSpaceHandler> _instance;
  engine::Rect lastSafeArea{};
};

}  // namespace Orvane
