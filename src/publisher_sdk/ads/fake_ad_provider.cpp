/*
 * Simulates ad shows without a network. ShowType remembers the placement and OpenFakeAd draws a
 * canvas over the screen with two buttons; the one that is pressed decides whether OnSuccess or
 * OnFailure completes the request, and both then close the canvas. Init finishes on the spot, so
 * there is no start-up or load to wait for. fakeVideoAdCanvas refers to the open canvas, of which
 * there is at most one.
 */
#include "publisher_sdk/ads/fake_ad_provider.h"

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Orvane {
namespace {

const engine::Color kPanel{0, 0, 0, 0.85f};
const engine::Color kGreen{0.2f, 0.7f, 0.3f, 1};
const engine::Color kRed{0.85f, 0.2f, 0.2f, 1};
constexpr engine::Vector2 kButtonSize{180, 90};

// A labelled button centred at a screen point (the canvas works in screen pixels).
engine::Button* AddButton(engine::Transform& parent, const std::string& label, engine::Vector2 at,
                          const engine::Color& color) {
  engine::RectTransform* rt = engine::CreateUIObject(label + "Button", &parent);
  // Anchoring to the bottom-left corner makes the position below count from there in pixels. With
  // at = {100, 200} and a 180 by 90 button, it covers x 10 to 190 and y 155 to 245.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetSizeDelta(kButtonSize);
  rt->SetAnchoredPosition(at);
  rt->gameObject().AddComponent<engine::Image>()->color = color;
  engine::RectTransform* text = engine::CreateUIObject("Label", &rt->transform());
  text->Stretch();
  engine::Text* words = text->gameObject().AddComponent<engine::Text>();
  words->text = label;
  words->fontSize = 32;
  words->alignment = engine::TextAnchor::MiddleCenter;
  // The label covers the whole button, so it must let the pointer through to the button beneath.
  words->raycastTarget = false;
  return rt->gameObject().AddComponent<engine::Button>();
}

}  // namespace

bool FakeAdProvider::IsAdAvailable(AdType type) const {
  switch (type) {
    case AdType::Banner:
    case AdType::Interstitial:
    case AdType::RewardedVideo:
    case AdType::AppOpen: return _isInitialized && IsTypeEnabled(type);
    default: return false;
  }
}

void FakeAdProvider::Init(bool) {
  Log("Initializing ...");
  _isInitialized = true;
  Log("Initialized");
  // No app-open ad is simulated, so its stage is declared over at once and code waiting for
  // Finished is not held up.
  if (_isAppOpenEnabled) Report(AdType::AppOpen, AdEvent::Finished);
}

void FakeAdProvider::ShowType(AdType type, const std::string& placementName) {
  if (type == AdType::RewardedVideo && _isRewardedVideoEnabled) {
    Log("Showing rewarded video ad...");
    lastRequestedRewardedVideoPlacementName = placementName;
    OpenFakeAd(type, placementName);
  } else if (type == AdType::Interstitial && _isInterstitialEnabled) {
    Log("Showing interstitial ad...");
    lastRequestedInterstitialPlacementName = placementName;
    OpenFakeAd(type, placementName);
  }
}

void FakeAdProvider::OpenFakeAd(AdType type, const std::string& placementName) {
  CloseFakeAd();
  engine::RectTransform* root = engine::CreateUIObject(CanvasName, &transform());
  root->gameObject().AddComponent<engine::Canvas>()->sortingOrder = CanvasSortingOrder;
  fakeVideoAdCanvas = &root->gameObject();
  engine::RectTransform* panel = engine::CreateUIObject("Panel", &root->transform());
  panel->Stretch();
  panel->gameObject().AddComponent<engine::Image>()->color = kPanel;

  // Keeps the red button as far from the right edge as the green one is from the left: on a screen
  // 1080 wide it is centred at 980.
  const float right = static_cast<float>(engine::Screen::width()) - 100;
  AddButton(panel->transform(), "Success", {100, 200}, kGreen)
      ->onClick.AddPersistentListener(*this, [this, type, placementName] { OnSuccess(type, placementName); });
  AddButton(panel->transform(), "Failure", {right, 200}, kRed)
      ->onClick.AddPersistentListener(*this, [this, type, placementName] { OnFailure(type, placementName); });
}

void FakeAdProvider::OnSuccess(AdType type, const std::string& placementName) {
  CallSuccess(type);
  Report(type, AdEvent::Closed, placementName);
  CloseFakeAd();
}

void FakeAdProvider::OnFailure(AdType type, const std::string& placementName) {
  // ShowType opens a fake ad for interstitials and rewarded videos alone, so anything that is not
  // an interstitial here is a rewarded video.
  const AdError error(type == AdType::Interstitial ? "Failed to show inter"
                                                   : "Rewarded Video closed without getting any rewards",
                      ProviderName, placementName);
  CallFailure(type, error);
  Report(type, AdEvent::FailedToShow, placementName, error);
  CloseFakeAd();
}

void FakeAdProvider::CloseFakeAd() {
  if (fakeVideoAdCanvas) engine::Destroy(fakeVideoAdCanvas.get());
  fakeVideoAdCanvas = nullptr;
}

}  // namespace Orvane
