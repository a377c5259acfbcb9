/*
 * Sizes the banner strip to the current screen and switches it on and off. Start sizes it once,
 * and Update does so again whenever the safe area differs from the one last applied. The static
 * switch reaches the strip through the handler that woke last.
 */
#include "publisher_sdk/connectivity/banner_white_space_handler.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Orvane {

void BannerWhiteSpaceHandler::Reflect(engine::FieldVisitor& v) {
  v.Field("myCanvas", myCanvas);
  v.Field("whiteSpaceTransform", whiteSpaceTransform);
  v.Field("marginPoints", marginPoints);
}

void BannerWhiteSpaceHandler::Awake() {
  _instance = this;
  // Only a root object is kept across scene loads here; a child depends on its parent for that.
  if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(&gameObject());
}

void BannerWhiteSpaceHandler::OnDestroy() {
  if (_instance.get() == this) _instance = {};
}

void BannerWhiteSpaceHandler::Start() { Apply(); }

void BannerWhiteSpaceHandler::Update() {
  if (engine::Screen::safeArea() != lastSafeArea) Apply();
}

float BannerWhiteSpaceHandler::StripHeight() const {
  // The canvas fits the screen in the layout pass; fitting it here gives the current scale
  // before the first frame has drawn.
  engine::Canvas* canvas = myCanvas.get();
  if (canvas) canvas->FitScreen();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The inset is divided by the scale to turn it into canvas units. An inset of 60 at scale 2 with
  // margin 2 gives 30 + 2 + 22.5 = 54.5.
  return engine::Screen::safeArea().y / scale + marginPoints + kBannerHeight;
}

void BannerWhiteSpaceHandler::Apply() {
  // Stored before the strip is checked, so a missing strip is logged once per safe area change and
  // not on every frame.
  lastSafeArea = engine::Screen::safeArea();
  if (!whiteSpaceTransform) {
    engine::Log::Error("BannerWhiteSpaceHandler: no white space strip is assigned on " + gameObject().name());
    return;
  }
  whiteSpaceTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, StripHeight());
}

void BannerWhiteSpaceHandler::SetWhiteSpaceActive(bool active) {
  BannerWhiteSpaceHandler* handler = instance();
  if (handler && handler->whiteSpaceTransform) handler->whiteSpaceTransform->gameObject().SetActive(active);
}

}  // namespace Orvane
