/*
 * Tests the game's custom buttons: the press animation, the lock during it, the effect at once or
 * delayed, and the look of the consent button. Make builds a button object and runs one frame,
 * after which the test fills in the fields and invokes onClick directly, with no pointer input.
 * Opened pages are caught in a list instead of reaching a browser, and time moves only through
 * Frames and Seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pelko.h"
#include "engine/platform/browser.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/consent_button.h"
#include "framework/ui/custom_action_button.h"
#include "framework/ui/custom_url_button.h"

namespace game_test {
namespace {

using Pelko::UI::CustomActionButton;
using Pelko::UI::CustomButtonBase;
using Pelko::UI::CustomURLButton;

class Buttons : public ::testing::Test {
 protected:
  Buttons() {
    // The callback captures this fixture, so the destructor must replace it before opened is gone.
    engine::Browser::SetOpenerForTests([this](const std::string& url) { opened.push_back(url); });
  }
  ~Buttons() override { engine::Browser::SetOpenerForTests({}); }

  // The Image and the engine Button are added before T, and delayed is set before the first frame
  // runs.
  template <class T>
  T* Make(bool delayed) {
    engine::GameObject* object = &engine::CreateUIObject("Button")->gameObject();
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>();
    T* button = object->AddComponent<T>();
    button->delayed = delayed;
    Frames(1);
    return button;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0 / 60);
  }
  // Adding a half rounds to the nearest frame: 0.15 s is 9 frames even if the product falls just
  // under 9.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  engine::Runtime runtime;
  std::vector<std::string> opened;
};

// Every kind pops 1.1 times its size and back over 0.22 s and cannot be pressed meanwhile; the
// action and the page come at once, or a moment later when delayed.
TEST_F(Buttons, ThePressAnimatesAndTheEffectComesAtOnceOrDelayed) {
  struct Case {
    const char* kind;
    bool delayed;
    double effectAfter;  // seconds
  };
  const Case cases[] = {{"action", false, 0}, {"action", true, 0.15}, {"url", false, 0}, {"url", true, 0.2}};
  for (const Case& c : cases) {
    int actions = 0;
    // The list is shared by all cases, whereas actions starts afresh in each pass.
    opened.clear();
    CustomButtonBase* button = nullptr;
    if (std::string(c.kind) == "action") {
      auto* action = Make<CustomActionButton>(c.delayed);
      action->action.AddPersistentListener([&actions] { ++actions; });
      button = action;
    } else {
      auto* url = Make<CustomURLButton>(c.delayed);
      url->url = "https://example.com/privacy";
      button = url;
    }
    // One count serves both kinds: an action case opens no page and a url case runs no action, so
    // exactly 1 means one effect.
    auto effects = [&] { return actions + static_cast<int>(opened.size()); };
    button->button->onClick.Invoke();
    EXPECT_FALSE(button->button->interactable) << c.kind;
    EXPECT_EQ(effects(), c.effectAfter > 0 ? 0 : 1) << c.kind << (c.delayed ? " delayed" : "");
    // Near the middle of the 0.22 s pop, where the scale peaks; the tolerance allows for the peak
    // falling between frames.
    Seconds(0.1);
    EXPECT_NEAR(button->transform().localScale().x, CustomButtonBase::kPressScale, 0.03) << c.kind;
    // Now 0.25 s after the press, past the animation and the longest delay of 0.2 s. Nothing is
    // left pending that could still use this pass's local counter.
    Seconds(0.15);
    EXPECT_EQ(effects(), 1) << c.kind << (c.delayed ? " delayed" : "");
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1) << c.kind;
    EXPECT_TRUE(button->button->interactable) << c.kind;
    if (!opened.empty()) {
      EXPECT_EQ(opened.front(), "https://example.com/privacy");
    }
  }
}

// The consent button only switches its own look; the on state wears offColor.
TEST_F(Buttons, AConsentButtonSwitchesItsLook) {
  auto* consent = Make<Orvane::ConsentButton>(false);
  engine::GameObject* on = engine::GameObject::Create("On");
  engine::GameObject* off = engine::GameObject::Create("Off");
  consent->on = on;
  consent->off = off;
  consent->background = engine::GameObject::Create("Background")->AddComponent<engine::Image>();
  consent->shadow = engine::GameObject::Create("Shadow")->AddComponent<engine::Image>();
  auto* offImage = off->AddComponent<engine::Image>();
  consent->onColor = {0.2f, 0.8f, 0.4f, 1};
  consent->offColor = {1, 0, 0, 1};
  // The parts were attached after Make had already run a frame, so the look has to be applied
  // explicitly before it is checked.
  consent->Set(false);
  EXPECT_EQ(consent->background->color, consent->onColor);

  consent->button->onClick.Invoke();
  EXPECT_TRUE(consent->GetState());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_EQ(consent->background->color, consent->offColor);
  // The image on the off object is recoloured too, although that object has just been hidden.
  EXPECT_EQ(offImage->color, consent->offColor);
  const engine::Color shadow = consent->shadow->color;
  EXPECT_NEAR(shadow.r, 0.8f, 1e-4f) << "the same colour at 80 % of its value";
  EXPECT_NEAR(shadow.g, 0, 1e-4f);
  // Exact equality ties the shadow to the shared darkening function; the checks above pin the
  // result itself, with red going from 1 to 0.8.
  EXPECT_EQ(shadow, PelkoSdk::Pelko::DarkColor(consent->offColor, Orvane::ConsentButton::kShadowDarkenPercent));
}

}  // namespace
}  // namespace game_test
