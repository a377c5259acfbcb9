/*
 * Builds a full-screen ad out of ordinary UI objects and runs its countdown. Open creates the
 * canvas, stores the spec and calls Build, which creates the widgets and keeps references to the
 * countdown text and the close button. Update then adds up time until finished_ is set, with
 * Refresh copying the state to those two widgets. Both the close button and autoClose end in
 * Close, which lets the ad close once.
 */
#include "engine/vendors/ad_network/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::vendors {
namespace {

const Color kAdBackdrop{0.07f, 0.08f, 0.11f, 1};
const Color kCreative{0.98f, 0.77f, 0.19f, 1};
const Color kOverlayInk{0.13f, 0.13f, 0.16f, 1};
const Color kPale{0.82f, 0.84f, 0.88f, 1};

// A rect placed by its centre relative to an anchor of the parent.
RectTransform* Place(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = CreateUIObject(name, &parent);
  // With both anchors on one point the parent's size adds nothing, so the size delta is the
  // widget's whole size.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Text* Label(RectTransform& rt, const std::string& words, int size, FontStyle style, const Color& color) {
  Text* text = rt.gameObject().AddComponent<Text>();
  text->text = words;
  text->fontSize = size;
  text->fontStyle = style;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = color;
  text->raycastTarget = false;
  return text;
}

}  // namespace

AdOverlay* AdOverlay::Open(const Spec& spec) {
  RectTransform* root = CreateUIObject(kObjectName);
  GameObject& object = root->gameObject();
  object.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  object.AddComponent<CanvasScaler>();
  DontDestroyOnLoad(&object);
  AdOverlay* overlay = object.AddComponent<AdOverlay>();
  // The spec has to be in place before Build, which reads the texts from it and, through Refresh,
  // the countdown length and whether closing is allowed.
  overlay->spec_ = spec;
  overlay->Build();
  return overlay;
}

void AdOverlay::Build() {
  Transform& root = transform();
  RectTransform* backdrop = CreateUIObject("AdBackdrop", &root);
  backdrop->Stretch();
  backdrop->gameObject().AddComponent<Image>()->color = kAdBackdrop;  // swallows taps meant for the game

  Transform& top = backdrop->transform();
  Label(*Place("AdTitle", top, {0.5f, 1}, {0, -200}, {900, 90}), "Advertisement", 60, FontStyle::Bold,
        Color::White());
  Label(*Place("AdNetwork", top, {0.5f, 1}, {0, -290}, {900, 60}), spec_.network + " \xC2\xB7 " + spec_.format, 38,
        FontStyle::Normal, kPale);

  RectTransform* creative = Place("AdCreative", top, {0.5f, 0.5f}, {0, -40}, {820, 820});
  Image* card = creative->gameObject().AddComponent<Image>();
  card->sprite = "rounded";
  card->type = Image::Type::Sliced;
  card->color = kCreative;
  Label(*Place("AdPlacement", creative->transform(), {0.5f, 0.5f}, {0, 0}, {760, 200}), spec_.placement, 54,
        FontStyle::Bold, kOverlayInk);

  countdown_ = Label(*Place(kCountdownName, top, {0, 1}, {120, -120}, {140, 140}), "", 56, FontStyle::Bold,
                     Color::White());

  RectTransform* close = Place(kCloseButtonName, top, {1, 1}, {-120, -120}, {120, 120});
  Image* cross = close->gameObject().AddComponent<Image>();
  cross->sprite = "cross";
  cross->preserveAspect = true;
  close_ = close->gameObject().AddComponent<Button>();
  // The listener holds a Ref and tests it, so a click that comes after the overlay is gone does
  // nothing.
  close_->onClick.AddPersistentListener([self = Ref<AdOverlay>(this)] {
    if (self) self->Close();
  });
  Refresh();
}

double AdOverlay::remainingSeconds() const { return finished_ ? 0 : std::max(spec_.seconds - elapsed_, 0.0); }

void AdOverlay::Refresh() {
  // Rounding up keeps the number above zero while time is left: 4.2 seconds shows 5 and 0.3 shows
  // 1. The text goes blank once the countdown has finished.
  if (countdown_) countdown_->text = finished_ ? "" : std::to_string(static_cast<int>(std::ceil(remainingSeconds())));
  if (close_) close_->interactable = closable();
}

void AdOverlay::Update() {
  // After the countdown ends the clock stops, and an ad without autoClose stays up until its
  // button is pressed.
  if (finished_ || closed_) return;
  elapsed_ += Runtime::Current().time().unscaledDeltaTime();
  if (elapsed_ + Time::kTolerance >= spec_.seconds) {
    // Set before the callbacks because closable() depends on it: for an ad that isn't rewarded,
    // the Close below would otherwise be refused. This Refresh is also the last one, clearing the
    // number and enabling the button.
    finished_ = true;
    Refresh();
    if (onCountdownFinished) onCountdownFinished();
    if (spec_.autoClose) Close();
    return;
  }
  Refresh();
}

void AdOverlay::Close() {
  if (closed_ || !closable()) return;
  // Marked before onClosed runs, so a second click or a Close from inside a callback returns at
  // the check above and onClosed is not called twice.
  closed_ = true;
  Destroy(&gameObject());
  if (onClosed) onClosed(finished_);
}

}  // namespace engine::vendors
