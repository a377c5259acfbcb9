/*
 * Drives a slider with injected mouse input and checks its value, its fill rect and the events it
 * sends, then sets the value from code with whole numbers on.
 */
#include "engine/ui/slider.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using UiSliderTest = UiTest;

TEST_F(UiSliderTest, PressAndDragSetTheValueAlongTheRect) {
  Canvas* canvas = MakeCanvas();
  Image* track = MakeImage("Volume", canvas, {0, 0}, {400, 40});
  Slider* slider = track->gameObject().AddComponent<Slider>();
  RectTransform* fill = CreateUIObject("Fill", &track->transform());
  slider->fillRect = Ref<RectTransform>(fill);
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Frame();

  // The track runs from x 340 to 740 on screen.
  Press({440, 960});
  // 440 lies 100 of 400 pixels along the track, a quarter, which gives 2.5 on the 0 to 10 range;
  // 640 gives three quarters.
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  input().InjectMouseMove({640, 960});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  input().InjectMouseMove({900, 960});  // past the end: clamped
  Frame();
  Release({900, 960});
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // Releasing where the drag ended adds no fourth event.
  EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));

  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  slider->SetValueWithoutNotify(8);
  // Only SetValue(3.4) added an entry; the silent set to 8 did not.
  EXPECT_EQ(values.size(), 4u);
}

}  // namespace
}  // namespace engine
