/*
 * Checks which object a screen point hits when images, canvases, groups and masks overlap, and how
 * that result reaches buttons and the pointer dispatcher. The tests stack rects around the screen
 * centre and ask for the front-most hit, usually changing one property between two queries. Those
 * changes are expected to count at the next query, with no explicit layout or refresh in between.
 * A miss in the UI is what lets a world raycaster answer.
 */
#include "engine/input/pointer_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

// Screen centre of the portrait reference screen: canvas units equal pixels there.
constexpr Vector2 kCentre{540, 960};

class UiRaycastTest : public UiTest {
 protected:
  // Gives the object whose graphic was hit, which may differ from the one that handles the press.
  // Null means the UI was missed.
  GameObject* HitAt(Vector2 p) {
    auto hit = ui().Raycast(p);
    return hit ? hit->graphic : nullptr;
  }
};

TEST_F(UiRaycastTest, FrontMostTargetWinsByHierarchyAndCanvasOrder) {
  Canvas* low = MakeCanvas("Low", 0);
  Image* back = MakeImage("Back", low, {0, 0}, {400, 400});
  Image* front = MakeImage("Front", low, {100, 0}, {200, 200});
  Image* child = MakeImage("Child", back, {-100, 0}, {100, 100});
  EXPECT_EQ(HitAt(kCentre + Vector2(100, 0)), &front->gameObject());  // later sibling over earlier
  EXPECT_EQ(HitAt(kCentre + Vector2(-100, 0)), &child->gameObject());  // child over its parent
  // Inside the back image but above the child, which reaches only 50 units up.
  EXPECT_EQ(HitAt(kCentre + Vector2(-150, 150)), &back->gameObject());
  EXPECT_EQ(HitAt(kCentre + Vector2(0, 500)), nullptr);

  // A canvas of higher order covers everything below it, whatever it was created after.
  Canvas* high = MakeCanvas("High", 5);
  Image* cover = MakeImage("Cover", high, {-100, 0}, {50, 50});
  EXPECT_EQ(HitAt(kCentre + Vector2(-100, 0)), &cover->gameObject());
  // Below the other canvas's order of 0, so the child is in front again.
  high->sortingOrder = -1;
  EXPECT_EQ(HitAt(kCentre + Vector2(-100, 0)), &child->gameObject());

  // Sibling order can be changed at run time.
  high->sortingOrder = 5;
  front->transform().SetAsFirstSibling();
  EXPECT_EQ(HitAt(kCentre + Vector2(100, 0)), &back->gameObject());
}

TEST_F(UiRaycastTest, GroupsTargetsAndInactiveObjectsLetThePointerThrough) {
  Canvas* canvas = MakeCanvas();
  Image* back = MakeImage("Back", canvas, {0, 0}, {400, 400});
  Image* panel = MakeImage("Panel", canvas, {0, 0}, {300, 300});
  Image* inner = MakeImage("Inner", panel, {0, 0}, {100, 100});
  CanvasGroup* group = panel->gameObject().AddComponent<CanvasGroup>();

  struct Case {
    const char* what;
    std::function<void()> set;
    GameObject* expected;
  };
  // The panel and the inner image both sit under the group. When it stops blocking, both drop out
  // and the back image is hit; when only the inner image drops out, the panel behind it takes the
  // hit. A disabled group has no say, so its blocking flag is ignored.
  const Case cases[] = {
      {"all on", [] {}, &inner->gameObject()},
      {"group lets through", [&] { group->blocksRaycasts = false; }, &back->gameObject()},
      {"invisible group still blocks", [&] { group->alpha = 0; }, &inner->gameObject()},
      {"not interactable still blocks", [&] { group->interactable = false; }, &inner->gameObject()},
      {"inner not a target", [&] { inner->raycastTarget = false; }, &panel->gameObject()},
      {"inner disabled", [&] { inner->SetEnabled(false); }, &panel->gameObject()},
      {"panel inactive", [&] { panel->gameObject().SetActive(false); }, &back->gameObject()},
      {"group disabled", [&] { group->blocksRaycasts = false; group->SetEnabled(false); }, &inner->gameObject()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes only its own property, so everything an earlier case may have changed is
    // restored first.
    group->SetEnabled(true);
    group->alpha = 1;
    group->interactable = group->blocksRaycasts = true;
    inner->raycastTarget = true;
    inner->SetEnabled(true);
    panel->gameObject().SetActive(true);
    c.set();
    EXPECT_EQ(HitAt(kCentre), c.expected);
  }
}

TEST_F(UiRaycastTest, GroupThatIgnoresParentsStartsOver) {
  Canvas* canvas = MakeCanvas();
  Image* back = MakeImage("Back", canvas, {0, 0}, {400, 400});
  RectTransform* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300});
  panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* popup = MakeImage("Popup", panel, {0, 0}, {100, 100});
  CanvasGroup* own = popup->gameObject().AddComponent<CanvasGroup>();
  // The popup's own group blocks, but the parent's setting still applies to it until parents are
  // ignored.
  EXPECT_EQ(HitAt(kCentre), &back->gameObject());
  own->ignoreParentGroups = true;
  EXPECT_EQ(HitAt(kCentre), &popup->gameObject());
}

TEST_F(UiRaycastTest, MaskClipsHitsToItsRect) {
  Canvas* canvas = MakeCanvas();
  RectTransform* view = MakeRect("View", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  Image* content = MakeImage("Content", view, {0, 0}, {600, 600});
  // The mask reaches 100 units from the centre and the content 300. The second point is over the
  // content but outside the mask, so nothing is hit.
  EXPECT_EQ(HitAt(kCentre + Vector2(90, 0)), &content->gameObject());
  EXPECT_EQ(HitAt(kCentre + Vector2(150, 0)), nullptr);
}

TEST_F(UiRaycastTest, PressesOnAButtonsLabelReachTheButton) {
  Canvas* canvas = MakeCanvas();
  Image* background = MakeImage("Button", canvas, {0, 0}, {300, 120});
  Button* button = background->gameObject().AddComponent<Button>();
  Text* label = MakeRect("Label", background, {0.5f, 0.5f}, {0, 0}, {200, 80})->gameObject().AddComponent<Text>();
  label->text = "Play";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  const auto hit = ui().Raycast(kCentre);
  ASSERT_TRUE(hit);
  // The label is in front and is the graphic that was hit, but it handles no presses itself. The
  // handler is found further up, at the button.
  EXPECT_EQ(hit->graphic, &label->gameObject());
  EXPECT_EQ(hit->handler, &button->gameObject());
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiRaycastTest, PointerOverUiAndScreenPointsForTapsByName) {
  Canvas* canvas = MakeCanvas();
  Image* button = MakeImage("Button", canvas, {200, -300}, {100, 100});
  Image* cover = MakeImage("Cover", canvas, {200, -300}, {40, 40});  // covers the button's centre
  // The pointer state is updated by the frame, so a move has to be followed by one before it is
  // read.
  input().InjectMouseMove(kCentre + Vector2(200, -300));
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  input().InjectMouseMove(kCentre);
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI());

  // The button's centre is covered, so the point returned has to be somewhere on its uncovered
  // rim. Raycasting it proves that a tap there reaches the button.
  const std::optional<Vector2> p = PointerDispatcher::Current().ScreenPointOf(button->gameObject());
  ASSERT_TRUE(p);
  EXPECT_EQ(HitAt(*p), &button->gameObject());
  // The cover is now 120 by 120 over a button of 100 by 100. No free point is left, and the answer
  // must be empty rather than a covered point.
  cover->transform().SetLocalScale({3, 3, 1});
  EXPECT_FALSE(PointerDispatcher::Current().ScreenPointOf(button->gameObject()));
}

TEST_F(UiRaycastTest, WorldPickingOnlyWhenTheUiMissed) {
  // Reports its floor for every point it is asked about, so only a UI hit can keep it from being
  // the result.
  struct World : PointerRaycaster {
    GameObject* floor = GameObject::Create("Floor");
    int priority() const override { return 0; }
    std::optional<PointerHit> Raycast(Vector2) override { return PointerHit{floor, 10}; }
  } world;
  PointerDispatcher& dispatcher = PointerDispatcher::Current();
  dispatcher.AddRaycaster(&world);
  Canvas* canvas = MakeCanvas();
  Image* hud = MakeImage("Hud", canvas, {0, 800}, {1080, 200});
  // The bar covers heights 700 to 900 above the centre, so this point is on it and the next one,
  // at the centre, is not.
  EXPECT_EQ(dispatcher.Raycast(kCentre + Vector2(0, 800))->object, &hud->gameObject());
  EXPECT_EQ(dispatcher.Raycast(kCentre)->object, world.floor);
  // The raycaster is a local object and was registered by pointer, so it must be removed before
  // the test returns.
  dispatcher.RemoveRaycaster(&world);
}

}  // namespace
}  // namespace engine
