/*
 * Drives a single button with injected pointer input and checks its clicks, listeners, locking and
 * tint. SetUp places the button in the middle of a canvas and adds a runtime listener that counts
 * into clicks, which the tests read after each tap. Press, move and release are separate steps
 * with frames between them, so a state such as a held button can be examined or disturbed midway.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

// Screen positions. The 300 by 120 button is centred on (540, 960), so it spans 390 to 690 across
// and 900 to 1020 down, and kElsewhere lies well outside.
constexpr Vector2 kButton{540, 960};
constexpr Vector2 kElsewhere{100, 100};

class UiButtonTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    image = MakeImage("Button", canvas, {0, 0}, {300, 120});
    button = image->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    // Lays the button out before any pointer event has to find it.
    Frame();
  }
  Canvas* canvas = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

// Both ends of the gesture must be over the button. The last case releases at (640, 1000), still
// inside, so movement alone does not cancel a click.
TEST_F(UiButtonTest, ClickNeedsPressAndReleaseOverTheButton) {
  struct Case {
    const char* what;
    Vector2 down, up;
    int clicks;
  };
  const Case cases[] = {
      {"tap", kButton, kButton, 1},
      {"slide off before release", kButton, kElsewhere, 0},
      {"slide on before release", kElsewhere, kButton, 0},
      {"move within the button", kButton, kButton + Vector2(100, 40), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    Press(c.down);
    input().InjectMouseMove(c.up);
    // Lets the move be handled as its own event before the release arrives.
    Frame();
    Release(c.up);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// Persistent listeners stand for wiring that comes with a template, and RemoveAllListeners leaves
// them alone. Over three taps persistent reaches 3, extra stops at 1 after its removal by id, and
// the fixture's clicks stops at 2.
TEST_F(UiButtonTest, RemoveAllListenersKeepsTheTemplatesWiring) {
  int persistent = 0, extra = 0;
  std::vector<std::string> order;
  button->onClick.AddPersistentListener([&] {
    ++persistent;
    order.push_back("persistent");
  });
  const auto id = button->onClick.AddListener([&] {
    ++extra;
    order.push_back("runtime");
  });
  Tap(kButton);
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(order.front(), "persistent");

  button->onClick.RemoveListener(id);
  Tap(kButton);
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(clicks, 2);

  button->onClick.RemoveAllListeners();
  Tap(kButton);
  EXPECT_EQ(persistent, 3);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(button->onClick.hasListeners());
}

TEST_F(UiButtonTest, ListenersAddedDuringAClickRunFromTheNextClick) {
  int late = 0;
  // The first tap adds an inner listener without running it. The second tap runs that one and adds
  // another, which again has to wait, so late is 1 and not 2. Without this rule a listener could
  // extend the very list being run.
  button->onClick.AddListener([&] { button->onClick.AddListener([&] { ++late; }); });
  Tap(kButton);
  EXPECT_EQ(late, 0);
  Tap(kButton);
  EXPECT_EQ(late, 1);
}

TEST_F(UiButtonTest, LockedButtonsIgnoreClicksButStillBlockTheWorld) {
  struct Case {
    const char* what;
    std::function<void()> lock;
  };
  CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
  const Case cases[] = {
      {"not interactable", [&] { button->interactable = false; }},
      {"group not interactable", [&] { group->interactable = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case's lock, so each lock is tested alone.
    button->interactable = true;
    group->interactable = true;
    clicks = 0;
    c.lock();
    Tap(kButton);
    EXPECT_EQ(clicks, 0);
    // The locked button stays the handler under the pointer, so the tap is used up here and does
    // not reach what lies behind.
    EXPECT_EQ(ui().Raycast(kButton)->handler, &button->gameObject());
    Frame();
    EXPECT_EQ(image->tint(), button->disabledColor);
  }
}

TEST_F(UiButtonTest, PressedTintWhileHeld) {
  EXPECT_EQ(image->tint(), button->normalColor);
  Press(kButton);
  EXPECT_EQ(image->tint(), button->pressedColor);
  // The tint is applied at draw time: the drawn colour changes without a new colour on the image.
  ui().Refresh(true);
  ASSERT_FALSE(ui().drawList().vertices.empty());
  // The image's colour is white, so multiplying by the tint gives exactly the pressed colour.
  EXPECT_NEAR(ui().drawList().vertices[0].color.r, button->pressedColor.r, 1e-6f);
  EXPECT_EQ(image->color, Color::White());
  Release(kButton);
  EXPECT_EQ(image->tint(), button->normalColor);
}

TEST_F(UiButtonTest, DisabledCanvasGroupOrInactiveButtonGetsNothing) {
  image->gameObject().SetActive(false);
  Tap(kButton);
  EXPECT_EQ(clicks, 0);
  image->gameObject().SetActive(true);
  // The button needs a frame after being reactivated before it can be tapped again.
  Frame();
  Tap(kButton);
  EXPECT_EQ(clicks, 1);
  // Closing a panel mid-press cancels the click.
  Press(kButton);
  // The press is already under way, so the release has to check the button again and not just
  // remember where the press began.
  image->gameObject().SetActive(false);
  Release(kButton);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
