/*
 * Tests tween components that are described in JSON and then animate an object's transform, image,
 * canvas group or mesh. Each test spawns a live object, lets time pass with the fixture's Play and
 * reads the animated property, or asks Tweens whether an id is still running. Ids are what ties
 * the components to the global calls that play, restart and kill them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/template_reader.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tween_fixture.h"

namespace engine {
namespace {

class TweenAnimationTest : public TweenFixture {
 protected:
  // A live copy of a one-object template.
  GameObject& Spawn(const char* json) {
    // The parsed original goes into the templates scene, and the test gets a copy of it. The
    // copy's name ends in (Clone), which matters to tests that look for it in the log.
    auto roots = ReadObjectTree(nlohmann::json::parse(json), "t.json", templates);
    EXPECT_TRUE(roots.ok()) << roots.error();
    return *Instantiate(*roots->front());
  }
  // The scale tweens here are uniform, so x stands for all three axes.
  static float ScaleX(GameObject& o) { return o.transform().localScale().x; }

  // Holds the parsed originals, apart from the live copies that the checks look at.
  Scene templates{"templates", -1, false};
};

TEST_F(TweenAnimationTest, PreparedTweensWaitForTheirIdThenPlayRestartAndDie) {
  GameObject& box = Spawn(R"({"name": "Box", "components": [
      {"type": "TweenAnimation", "tweenType": "Scale", "endValue": [2, 2, 2], "ease": "Linear", "id": "pop", "autoPlay": false},
      {"type": "TweenAnimation", "tweenType": "LocalMove", "endValue": [0, 3, 0], "ease": "Linear", "id": "slide",
       "autoPlay": false}]})");
  auto* first = box.GetComponent<TweenAnimation>();
  // With autoPlay off, passing time alone must not start anything.
  Play(0.5);
  EXPECT_FLOAT_EQ(ScaleX(box), 1);

  // The result is the number of tweens started. Slide sits on the same object under another id, so
  // it keeps waiting and y stays 0.
  EXPECT_EQ(Tweens::Play("pop"), 1);
  Play(1);
  EXPECT_FLOAT_EQ(ScaleX(box), 2);
  EXPECT_FLOAT_EQ(box.transform().localPosition().y, 0);

  EXPECT_EQ(first->RestartById("pop"), 1);
  Play(0.5);
  // The restart went back to scale 1, and half of a one-second linear run to 2 gives 1.5.
  EXPECT_FLOAT_EQ(ScaleX(box), 1.5f);
  EXPECT_EQ(first->KillById("pop"), 1);
  Play(1);
  // A killed tween leaves the value where it was instead of jumping to the start or the end.
  EXPECT_FLOAT_EQ(ScaleX(box), 1.5f);
  EXPECT_FALSE(Tweens::IsTweening("pop"));

  // Prepared again, from where the object now is.
  EXPECT_EQ(first->PlayById("pop"), 1);
  // Asked through the first component although the second one holds this id, so the lookup reaches
  // beyond the component it is called on.
  EXPECT_EQ(first->PlayById("slide"), 1);
  EXPECT_EQ(first->PlayById("nothing"), 0);
  Play(1);
  // This run started from the 1.5 left by the kill and still ends at the absolute value of 2.
  EXPECT_FLOAT_EQ(ScaleX(box), 2);
  EXPECT_FLOAT_EQ(box.transform().localPosition().y, 3);
}

TEST_F(TweenAnimationTest, EachTypeReachesItsEndOnItsTarget) {
  struct Case {
    const char* name;
    const char* json;  // the object with its components
    std::function<void(GameObject&)> check;
  };
  const auto child = [](GameObject& o) -> GameObject& { return o.transform().Find("Part")->gameObject(); };
  // The expected values follow from the options. Relative adds the end value to the start, 1 + 1 =
  // 2. From begins at the given 9 and ends at the object's own 1. Two yoyo loops of half a second
  // go from 1 to 3 and back. A delay of 5 seconds has not passed when the check runs. The image
  // fade gives no endFloat and so ends at 0.
  const Case cases[] = {
      {"move", R"({"position": [1, 0, 0], "components": [{"type": "TweenAnimation", "endValue": [4, 5, 6]}]})",
       [](GameObject& o) { EXPECT_EQ(o.transform().position(), Vector3(4, 5, 6)); }},
      {"relative move", R"({"position": [1, 0, 0], "components": [
          {"type": "TweenAnimation", "endValue": [1, 0, 0], "relative": true}]})",
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.transform().position().x, 2); }},
      {"from", R"({"position": [1, 0, 0], "components": [{"type": "TweenAnimation", "endValue": [9, 0, 0], "from": true}]})",
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.transform().position().x, 1); }},
      {"yoyo twice ends where it began", R"({"components": [
          {"type": "TweenAnimation", "tweenType": "Scale", "endValue": [3, 3, 3], "duration": 0.5, "loops": 2,
           "loopType": "yoyo"}]})",
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.transform().localScale().x, 1); }},
      {"delay not yet over", R"({"components": [
          {"type": "TweenAnimation", "tweenType": "Scale", "endValue": [3, 3, 3], "delay": 5}]})",
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.transform().localScale().x, 1); }},
      {"local rotate of a target", R"({"components": [
          {"type": "TweenAnimation", "tweenType": "LocalRotate", "target": "Part", "endValue": [0, 90, 0]}],
          "children": [{"name": "Part"}]})",
       [&](GameObject& o) { EXPECT_NEAR(child(o).transform().localEulerAngles().y, 90, 1e-3); }},
      {"punch comes back", R"({"components": [
          {"type": "TweenAnimation", "tweenType": "PunchScale", "endValue": [1, 1, 1], "duration": 0.5}]})",
       [](GameObject& o) { EXPECT_NEAR(o.transform().localScale().x, 1, 1e-4); }},
      {"fade of a canvas group", R"({"components": [{"type": "CanvasGroup"}, {"type": "Image"},
          {"type": "TweenAnimation", "tweenType": "Fade", "endFloat": 0.25}]})",
       [](GameObject& o) {
         // With both components present the fade goes to the canvas group and leaves the image's
         // own alpha alone; the next row fades an image that has no group.
         EXPECT_FLOAT_EQ(o.GetComponent<CanvasGroup>()->alpha, 0.25f);
         EXPECT_FLOAT_EQ(o.GetComponent<Image>()->color.a, 1);
       }},
      {"fade of an image", R"({"components": [{"type": "Image"}, {"type": "TweenAnimation", "tweenType": "Fade"}]})",
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Image>()->color.a, 0); }},
      {"fill", R"({"components": [{"type": "Image", "fillAmount": 0}, {"type": "TweenAnimation", "tweenType": "Fill",
          "endFloat": 0.75}]})",
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Image>()->fillAmount, 0.75f); }},
      {"colour of an image", R"({"components": [{"type": "Image"},
          {"type": "TweenAnimation", "tweenType": "Color", "endColor": [1, 0, 0, 1]}]})",
       [](GameObject& o) { EXPECT_EQ(o.GetComponent<Image>()->color, Color(1, 0, 0, 1)); }},
      {"colour of a mesh", R"({"components": [{"type": "MeshRenderer"},
          {"type": "TweenAnimation", "tweenType": "Color", "endColor": [0, 0, 1, 1]}]})",
       [](GameObject& o) { EXPECT_EQ(o.GetComponent<MeshRenderer>()->material()->color(), Color(0, 0, 1, 1)); }},
      {"anchored move", R"({"components": [{"type": "RectTransform"},
          {"type": "TweenAnimation", "tweenType": "AnchorMove", "endValue": [30, -40, 0]}]})",
       [](GameObject& o) { EXPECT_EQ(o.GetComponent<RectTransform>()->anchoredPosition(), Vector2(30, -40)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects of earlier rows are not destroyed, so each check reads from the object it is handed.
    GameObject& o = Spawn(c.json);
    // Enough for the default duration of one second to run out, but far short of the delayed row's
    // 5 seconds.
    Play(1.25);
    c.check(o);
  }
}

TEST_F(TweenAnimationTest, ATargetWithoutTheNeededComponentIsLoggedAndNothingPlays) {
  // Set up before spawning, because the message is already logged while the object comes to life
  // and not at the first Play.
  LogCapture log;
  GameObject& o = Spawn(R"({"name": "Bare", "components": [{"type": "TweenAnimation", "tweenType": "Fill", "id": "f"}]})");
  EXPECT_TRUE(log.Contains("TweenAnimation on 'Bare(Clone)': a Fill tween needs an Image on 'Bare(Clone)'"));
  // Even an explicit call finds no tween to start, so the id stays idle.
  o.GetComponent<TweenAnimation>()->Play();
  Play(1);
  EXPECT_FALSE(Tweens::IsTweening("f"));
}

TEST_F(TweenAnimationTest, DestroyingTheComponentKillsItsTweenOnAnotherObject) {
  GameObject& o = Spawn(R"({"components": [{"type": "TweenAnimation", "tweenType": "Scale", "target": "Part",
      "endValue": [2, 2, 2], "id": "grow"}], "children": [{"name": "Part"}]})");
  Play(0.25);
  EXPECT_TRUE(Tweens::IsTweening("grow"));
  // Only the component goes; its object and the animated Part both live on, so the tween has to be
  // ended by its owner and not by the loss of its target.
  Destroy(o.GetComponent<TweenAnimation>());
  Play(0.25);
  // Half a second has passed in all, so the one-second tween would still be running had it not
  // been killed.
  EXPECT_FALSE(Tweens::IsTweening("grow"));
}

TEST_F(TweenAnimationTest, ALostTargetIsNotReplacedByItsOwnObject) {
  GameObject& o = Spawn(R"({"components": [{"type": "TweenAnimation", "tweenType": "Scale", "target": "Part",
      "endValue": [2, 2, 2], "id": "grow", "autoPlay": false}], "children": [{"name": "Part"}]})");
  // Removes the target before the tween has ever played. A target that was named and then lost
  // must not be treated like one that was never given, which would mean the component's own
  // object.
  runtime.DestroyNow(o.transform().Find("Part")->gameObject());
  o.GetComponent<TweenAnimation>()->Restart();
  Play(1.25);
  // Had the tween fallen back to its own object, the scale would have reached 2 by now.
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
  EXPECT_FALSE(Tweens::IsTweening("grow"));
}

}  // namespace
}  // namespace engine
