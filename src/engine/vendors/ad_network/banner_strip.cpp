/*
 * Draws a banner as a coloured bar with a centred label on its own canvas, and converts between
 * density-independent points and screen pixels. Create builds the object tree and returns the
 * component with the bar hidden; Show and Hide then switch only the bar, while the root that
 * carries the component stays active.
 */
#include "engine/vendors/ad_network/banner_strip.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::vendors {
namespace {

const Color kStrip{0.93f, 0.95f, 0.98f, 1};
const Color kBannerInk{0.2f, 0.22f, 0.27f, 1};
constexpr float kPointsPerInch = 160;

}  // namespace

// A point is 1/160 inch, so at 320 dpi 50 points become 100 pixels.
float PointsToPixels(float points) { return points * Screen::dpi() / kPointsPerInch; }
float ScreenWidthPoints() { return static_cast<float>(Screen::width()) * kPointsPerInch / Screen::dpi(); }
float AdaptiveBannerHeightPoints(float widthPoints) {
  // A width of 320 gives 50 and 411 gives 64; 600 would give 94 and is held at 90.
  return std::clamp(std::round(widthPoints * 50 / 320), 50.0f, 90.0f);
}

BannerStrip* BannerStrip::Create(const Spec& spec) {
  // No scaler: the canvas works in screen pixels, as a banner's size is given in them.
  RectTransform* root = CreateUIObject(kObjectName);
  GameObject& object = root->gameObject();
  object.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  DontDestroyOnLoad(&object);
  BannerStrip* strip = object.AddComponent<BannerStrip>();

  RectTransform* bar = CreateUIObject("AdBannerStrip", &root->transform());
  const float edge = spec.atTop ? 1.0f : 0.0f;
  bar->SetAnchors({0, edge}, {1, edge});
  // Pivot and anchors share the same edge, so the bar grows inward from it and stays wholly on
  // screen. The zero width delta below makes it span the full width.
  bar->SetPivot({0.5f, edge});
  bar->SetSizeDelta({0, spec.heightPixels});
  bar->SetAnchoredPosition({0, 0});
  bar->gameObject().AddComponent<Image>()->color = kStrip;
  bar->gameObject().AddComponent<Button>()->onClick.AddPersistentListener([self = Ref<BannerStrip>(strip)] {
    if (self && self->onClicked) self->onClicked();
  });

  RectTransform* label = CreateUIObject("AdBannerLabel", &bar->transform());
  label->Stretch();
  Text* text = label->gameObject().AddComponent<Text>();
  text->text = "Ad \xC2\xB7 " + spec.network + " \xC2\xB7 " + spec.adUnit;
  // A 150 pixel strip gets 45 pixel text; below 40 pixels the minimum of 12 takes over.
  text->fontSize = static_cast<int>(std::max(spec.heightPixels * 0.3f, 12.0f));
  text->alignment = TextAnchor::MiddleCenter;
  text->color = kBannerInk;
  text->raycastTarget = false;

  strip->bar_ = &bar->gameObject();
  strip->Hide();
  return strip;
}

void BannerStrip::Show() {
  if (bar_) bar_->SetActive(true);
}
void BannerStrip::Hide() {
  if (bar_) bar_->SetActive(false);
}
bool BannerStrip::visible() const { return bar_ && bar_->activeSelf(); }

}  // namespace engine::vendors
