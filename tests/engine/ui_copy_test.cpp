/*
 * Builds a panel with two grouped toggles, copies it and checks that the copy has the same layout
 * and image settings. The copy is then moved and one of its toggles switched on, to show that
 * references inside the panel now point within the copy while the original is left undisturbed.
 */
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using UiCopyTest = UiTest;

// Screens are copied from templates: the copy must lay out and wire up like the original.
TEST_F(UiCopyTest, CopiedPanelKeepsItsLayoutAndWiring) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas, {0, 1}, {300, -200}, {400, 300});
  panel->gameObject().AddComponent<ToggleGroup>();
  Image* icon = MakeImage("Icon", panel, {-100, 0}, {120, 120});
  icon->sprite = "star";
  icon->type = Image::Type::Filled;
  icon->fillAmount = 0.4f;
  Toggle* first = icon->gameObject().AddComponent<Toggle>();
  // Both toggles refer to a component on their parent, a reference inside the copied tree.
  // Instantiate has to redirect it to the matching component in the copy.
  first->SetGroup(panel->GetComponent<ToggleGroup>());
  Image* other = MakeImage("Other", panel, {100, 0}, {120, 120});
  Toggle* second = other->gameObject().AddComponent<Toggle>();
  second->SetGroup(panel->GetComponent<ToggleGroup>());
  Frame();

  GameObject* copy = Instantiate(panel->gameObject(), &canvas->transform());
  // Moves the copy from x 300 to 700 with the same height. The canvas scale is 1 here, so its icon
  // should appear 700 - 300 = 400 pixels to the right of the original's.
  copy->GetComponent<RectTransform>()->SetAnchoredPosition({700, -200});
  Frame();
  RectTransform* copyIcon = copy->transform().Find("Icon")->gameObject().GetComponent<RectTransform>();
  EXPECT_EQ(ScreenRect(*copyIcon).x, ScreenRect(icon->rectTransform()).x + 400);
  const Image* copiedImage = copyIcon->GetComponent<Image>();
  EXPECT_EQ(copiedImage->sprite, "star");
  EXPECT_EQ(copiedImage->fillAmount, 0.4f);

  // The copy's toggles belong to the copy's group, not the original's.
  Toggle* copyFirst = copyIcon->GetComponent<Toggle>();
  Toggle* copySecond = copy->transform().Find("Other")->gameObject().GetComponent<Toggle>();
  // Stops the test if the reference was not redirected, since the checks below only mean something
  // with separate groups.
  ASSERT_EQ(copyFirst->group(), copy->GetComponent<ToggleGroup>());
  EXPECT_TRUE(copyFirst->isOn());
  // Switching on the second toggle makes its group switch off the first in the same call. With a
  // shared group, the original's first toggle would go off as well.
  copySecond->SetIsOn(true);
  EXPECT_FALSE(copyFirst->isOn());
  EXPECT_TRUE(first->isOn());
}

}  // namespace
}  // namespace engine
