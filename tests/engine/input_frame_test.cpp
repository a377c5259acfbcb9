/*
 * Drives the input service one frame at a time: events are injected, a step of the runtime applies
 * them, and the tests then read buttons, keys, text and touches. Injecting alone changes no
 * answer, so expectations about new state follow a call of Frame(). Down and up edges, typed text
 * and touch deltas describe a single frame, while the held state lasts until a release is applied.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime.h"

namespace engine {
namespace {

class InputFrameTest : public ::testing::Test {
 protected:
  void Frame() { runtime.Step(1.0 / 60); }
  // The three answers for one button or key in the current frame, used by key() as well. A press
  // frame reads {true, true, false}, a release frame {false, false, true}.
  struct Mouse {
    bool down, held, up;
    bool operator==(const Mouse&) const = default;
  };
  Mouse mouse(int button = 0) const {
    return {input.GetMouseButtonDown(button), input.GetMouseButton(button), input.GetMouseButtonUp(button)};
  }
  Mouse key(KeyCode k) const { return {input.GetKeyDown(k), input.GetKey(k), input.GetKeyUp(k)}; }

  Runtime runtime;
  // Refers to a service inside `runtime`, so it has to be declared after it: members are
  // initialised in order of declaration.
  Input& input = runtime.Service<Input>();
};

TEST_F(InputFrameTest, MouseButtonEdgesLastOneFrame) {
  input.InjectMouseButton(0, true, {10, 20});
  EXPECT_EQ(mouse(), (Mouse{false, false, false})) << "injected events wait for the next frame";
  Frame();
  EXPECT_EQ(mouse(), (Mouse{true, true, false}));
  EXPECT_EQ(input.mousePosition(), Vector2(10, 20));
  Frame();
  EXPECT_EQ(mouse(), (Mouse{false, true, false}));
  input.InjectMouseButton(0, false, {10, 20});
  Frame();
  EXPECT_EQ(mouse(), (Mouse{false, false, true}));
  Frame();
  EXPECT_EQ(mouse(), (Mouse{false, false, false}));
  EXPECT_EQ(mouse(1), (Mouse{false, false, false})) << "other buttons untouched";
}

TEST_F(InputFrameTest, PressAndReleaseBetweenTwoFramesAreSeenInTurn) {
  input.InjectMouseButton(0, true, {1, 1});
  input.InjectMouseButton(0, false, {1, 1});
  input.InjectKey(KeyCode::Space, true);  // queued behind the held-back release
  // Applying both button events now would leave the press unseen by code that polls once a frame.
  // The release therefore waits a frame, and Space waits behind it so that the order of injection
  // is kept.
  Frame();
  EXPECT_EQ(mouse(), (Mouse{true, true, false}));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  Frame();
  EXPECT_EQ(mouse(), (Mouse{false, false, true}));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_EQ(input.pendingCount(), 0u);
}

TEST_F(InputFrameTest, KeyEdgesIgnoreRepeatsAndStayPerKey) {
  input.InjectKey(KeyCode::W, true);
  Frame();
  EXPECT_EQ(key(KeyCode::W), (Mouse{true, true, false}));
  EXPECT_EQ(key(KeyCode::Q), (Mouse{false, false, false}));
  input.InjectKey(KeyCode::W, true);  // auto-repeat while held
  Frame();
  EXPECT_EQ(key(KeyCode::W), (Mouse{false, true, false}));
  input.InjectKey(KeyCode::W, false);
  input.InjectKey(KeyCode::F12, true);
  // Different keys do not hold each other back: W goes up and F12 goes down in the same step.
  Frame();
  EXPECT_EQ(key(KeyCode::W), (Mouse{false, false, true}));
  EXPECT_EQ(key(KeyCode::F12), (Mouse{true, true, false}));
  Frame();
  EXPECT_EQ(key(KeyCode::W), (Mouse{false, false, false}));
}

TEST_F(InputFrameTest, TextIsTheTypingOfOneFrame) {
  input.InjectText("ab");
  input.InjectText("ç");
  Frame();
  EXPECT_EQ(input.inputString(), "abç");
  Frame();
  EXPECT_EQ(input.inputString(), "");
}

TEST_F(InputFrameTest, MouseActsAsTouchZeroThroughItsPhases) {
  input.InjectMouseButton(0, true, {100, 100});
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.InjectMouseMove({103, 100});
  input.InjectMouseMove({105, 110});
  Frame();
  // From (100, 100) by way of (103, 100) to (105, 110) the steps are (3, 0) and (2, 10), together
  // (5, 10).
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(5, 10)) << "moves of one frame add up";
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
  input.InjectMouseButton(0, false, {105, 110});
  Frame();
  // An ended touch stays listed for one frame so that its phase can be read, and is gone in the
  // next.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrameTest, FingersCountFromOneBesideTheMouse) {
  input.InjectMouseButton(0, true, {0, 0});
  // The injected ids 77 and 99 come back as finger ids 1 and 2, because 0 belongs to the mouse.
  input.InjectTouch(77, TouchPhase::Began, {50, 60});
  input.InjectTouch(99, TouchPhase::Began, {70, 80});
  Frame();
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(2).fingerId, 2);
  input.InjectTouch(77, TouchPhase::Ended, {50, 60});
  Frame();
  // FindTouch looks up by finger id, not by place in the list.
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Ended);
  input.InjectTouch(55, TouchPhase::Began, {1, 1});
  Frame();
  ASSERT_NE(input.FindTouch(1), nullptr) << "a freed finger id is given again";
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
}

TEST_F(InputFrameTest, MouseMadeFromAFingerDoesNotMakeASecondTouch) {
  input.InjectTouch(5, TouchPhase::Began, {30, 40});
  // The flag makes the button read as down without adding touch 0, so the finger's own touch, id
  // 1, is the only one.
  input.InjectMouseButton(0, true, {30, 40}, /*fromTouch=*/true);
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST_F(InputFrameTest, TouchThatBeginsAndEndsInOneBatchEndsNextFrame) {
  input.InjectTouch(3, TouchPhase::Began, {10, 10});
  input.InjectTouch(3, TouchPhase::Moved, {12, 10});
  input.InjectTouch(3, TouchPhase::Ended, {14, 10});
  // The move is folded into the first frame, which still reports Began but at (12, 10). The end at
  // (14, 10) is held back so that both phases can be seen.
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(12, 10));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(14, 10));
}

}  // namespace
}  // namespace engine
