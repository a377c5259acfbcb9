/*
 * Tests single tweens from start to end: easing, looping, callbacks, control through handles, ids
 * and targets, and what happens when a target or the whole runtime goes away. A tween is created
 * through Tweens, configured by chained calls and advanced by the fixture's frames, after which
 * the test reads the transform or captured variables. Most tweens are linear, so expected values
 * are simple proportions. Settings are chained before the first frame is played, because the start
 * value and duration are settled when the tween starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/tween_fixture.h"

namespace engine {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveReachesItsTargetAlongTheEaseAndThenGoes) {
  int completed = 0;
  Tween t = Tweens::Move(transform, Vector3(8, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Play(0.25);
  EXPECT_FLOAT_EQ(X(), 2);
  EXPECT_TRUE(t.IsPlaying());
  Play(0.75);
  EXPECT_FLOAT_EQ(X(), 8);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // Further frames must not fire the completion again.
  Play(0.5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::Move(transform, Vector3(8, 0, 0), 1);
  Play(0.5);
  // OutQuad at half time is 1 - 0.5^2 = 0.75, and 0.75 * 8 = 6.
  EXPECT_FLOAT_EQ(X(), 6);
}

// One row of the loop table: the state expected after playing for a number of seconds. A loop
// count of -1 runs without end.
struct LoopCase {
  LoopType type;
  int loops;
  double at;
  float x;
  bool active;
};

TEST_F(TweenTest, Loops) {
  // Every loop moves 10 in one second. At 1.25 s the second loop has done a quarter: Restart gives
  // 2.5, Yoyo 10 - 2.5 = 7.5, and Incremental 10 + 2.5 = 12.5. Yoyo ends at 0 after an even number
  // of loops and at 10 after an odd one. At 3.25 s the endless Yoyo is in its fourth loop, again
  // on the way back.
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 0.5, 5, true},       {LoopType::Restart, 2, 1.25, 2.5f, true},
      {LoopType::Restart, 2, 2, 10, false},       {LoopType::Yoyo, 2, 1.25, 7.5f, true},
      {LoopType::Yoyo, 2, 2, 0, false},           {LoopType::Yoyo, 3, 3, 10, false},
      {LoopType::Incremental, 2, 1.25, 12.5f, true}, {LoopType::Incremental, 2, 2, 20, false},
      {LoopType::Yoyo, -1, 3.25, 7.5f, true},     {LoopType::Restart, -1, 10.5, 5, true},
  };
  for (const LoopCase& c : cases) {
    // The start value is read from the transform, so the previous row's end position must be
    // cleared first.
    transform.SetPosition(Vector3(0));
    Tween t = Tweens::Move(transform, Vector3(10, 0, 0), 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Play(c.at);
    EXPECT_FLOAT_EQ(X(), c.x) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
    EXPECT_EQ(t.IsActive(), c.active) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
    // Ends the rows that are still running, which would otherwise keep writing the same position
    // during the next row.
    t.Kill();
  }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
  Tweens::Move(transform, Vector3(10, 0, 0), 1).SetLoops(2, LoopType::Yoyo);
  Play(1.25);
  EXPECT_FLOAT_EQ(X(), 9.375f);  // OutQuad at 0.75 on the way back
}

TEST_F(TweenTest, StepCompleteOnEveryLoopAndCompleteOnce) {
  std::vector<std::string> events;
  Tweens::Move(transform, Vector3(1, 0, 0), 0.5f)
      .SetLoops(3)
      .OnStart([&] { events.push_back("start"); })
      .OnStepComplete([&] { events.push_back("step"); })
      .OnComplete([&] { events.push_back("complete"); })
      .OnKill([&] { events.push_back("kill"); });
  Play(2);
  // The last loop reports its step before the completion, and the automatic kill comes after both.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "step", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  for (bool complete : {false, true}) {
    transform.SetPosition(Vector3(0));
    int completed = 0, killed = 0;
    Tween t = Tweens::Move(transform, Vector3(8, 0, 0), 1)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    Play(0.5);
    // With true the tween first jumps to its end value and reports completion; with false it stays
    // at 4, where half a second brought it. OnKill fires once either way.
    t.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(X(), complete ? 8 : 4);
    EXPECT_EQ(completed, complete ? 1 : 0);
    EXPECT_EQ(killed, 1);
    // A killed tween must no longer move the object.
    Play(1);
    EXPECT_FLOAT_EQ(X(), complete ? 8 : 4);
  }
}

TEST_F(TweenTest, ControlByIdAndTarget) {
  GameObject* other = GameObject::Create("other");
  // Two tweens share an id on different targets, and two share a target with different ids, so the
  // calls below can tell the two ways of selecting apart. Ids may be text or numbers.
  Tween a = Tweens::Move(transform, Vector3(8, 0, 0), 1).SetId("coin");
  Tween b = Tweens::Scale(transform, 2, 1).SetId(7);
  Tween c = Tweens::Move(other->transform(), Vector3(8, 0, 0), 1).SetId("coin");
  EXPECT_TRUE(Tweens::IsTweening("coin"));
  // The control functions return how many tweens they reached.
  EXPECT_EQ(Tweens::Pause("coin"), 2);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_EQ(Tweens::Play("coin"), 2);
  // Takes both tweens on this transform whatever their ids, and leaves the "coin" tween on the
  // other object.
  EXPECT_EQ(Tweens::KillTarget(transform), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(transform));
  // The second argument completes before killing, so the other object lands on 8 although no frame
  // was played.
  EXPECT_EQ(Tweens::Kill("coin", true), 1);
  EXPECT_FLOAT_EQ(other->transform().position().x, 8);
  EXPECT_EQ(Tweens::Kill("coin"), 0);
}

TEST_F(TweenTest, RestartAndRewindById) {
  Tweens::Move(transform, Vector3(8, 0, 0), 1).SetEase(Ease::Linear).SetId("hand").SetAutoKill(false);
  Play(0.5);
  EXPECT_EQ(Tweens::Rewind("hand"), 1);
  // Rewinding writes the start value at once, without waiting for a frame.
  EXPECT_FLOAT_EQ(X(), 0);
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 0);  // rewound tweens wait, paused
  EXPECT_EQ(Tweens::Restart("hand"), 1);
  Play(0.25);
  EXPECT_FLOAT_EQ(X(), 2);
}

TEST_F(TweenTest, FinishedTweenKeptWithoutAutoKillRestarts) {
  int starts = 0;
  Tween t = Tweens::Move(transform, Vector3(8, 0, 0), 1).SetEase(Ease::Linear).SetAutoKill(false).OnStart([&] {
    ++starts;
  });
  Play(1.5);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  // Moved away on purpose: if Restart read the position afresh, the tween would begin at 100.
  transform.SetPosition(Vector3(100, 0, 0));
  t.Restart();
  EXPECT_FLOAT_EQ(X(), 0);  // the start value taken the first time
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 4);
  // A restart counts as a new start, so OnStart fires again.
  EXPECT_EQ(starts, 2);
}

TEST_F(TweenTest, PauseGotoAndElapsed) {
  Tween t = Tweens::Move(transform, Vector3(8, 0, 0), 1).SetEase(Ease::Linear).SetLoops(2);
  Play(0.25);
  t.Pause();
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 2);
  // The time counts across loops: 1.5 is halfway through the second one, so x is 4. Jumping does
  // not resume a paused tween.
  t.Goto(1.5f);
  EXPECT_FLOAT_EQ(X(), 4);
  EXPECT_FLOAT_EQ(t.Elapsed(), 1.5f);
  // With false the finished loops are left out: 1.5 - 1 = 0.5.
  EXPECT_FLOAT_EQ(t.Elapsed(false), 0.5f);
  EXPECT_EQ(t.CompletedLoops(), 1);
  // The total covers both loops.
  EXPECT_FLOAT_EQ(t.Duration(), 2);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Play(0.25);
  // A quarter second after resuming, the second loop is at 0.75, and 0.75 * 8 = 6.
  EXPECT_FLOAT_EQ(X(), 6);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenItEnds) {
  std::vector<double> startedAt;
  Tweens::Move(transform, Vector3(10, 0, 0), 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    startedAt.push_back(runtime.time().time());
  });
  Play(0.25);
  // Moving the object during the delay shows when the start value is taken: the tween runs from 6
  // to 10, so half of it later x is 8. Taken at creation, it would have been 5.
  transform.SetPosition(Vector3(6, 0, 0));
  Play(0.25);
  EXPECT_FLOAT_EQ(X(), 6);
  EXPECT_EQ(startedAt, std::vector<double>{0.5});
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 8);
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
  transform.SetPosition(Vector3(5, 0, 0));
  // A relative target is added to the start position: 5 + 2 = 7.
  Tweens::Move(transform, Vector3(2, 0, 0), 1).SetEase(Ease::Linear).SetRelative();
  Play(1);
  EXPECT_FLOAT_EQ(X(), 7);

  transform.SetLocalScale(Vector3(3));
  // From swaps the ends: the given 0 becomes the start and the current scale of 3 the goal.
  Tweens::Scale(transform, 0, 1).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(transform.localScale().x, 0);  // at once, before any frame
  Play(0.5);
  EXPECT_FLOAT_EQ(transform.localScale().y, 1.5f);
  Play(0.5);
  EXPECT_FLOAT_EQ(transform.localScale().z, 3);

  // The number given as duration is now a speed. From 7 to 17 is a distance of 10, and at 4 per
  // second it takes 2.5 s; after 1.5 s the object has covered 6 and stands at 13.
  Tween speed = Tweens::Move(transform, Vector3(17, 0, 0), 4).SetEase(Ease::Linear).SetSpeedBased();
  Play(1.5);
  EXPECT_FLOAT_EQ(X(), 13);
  EXPECT_FLOAT_EQ(speed.Duration(), 2.5f);
  Play(1);
  EXPECT_FALSE(speed.IsActive());
}

TEST_F(TweenTest, AxisMovesLeaveTheOtherAxesFree) {
  // Both tweens write to the same position in the same frame. If either wrote the whole vector, it
  // would undo the other's axis.
  Tweens::MoveX(transform, 4, 1).SetEase(Ease::Linear);
  Tweens::LocalMoveY(transform, 8, 1).SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_EQ(transform.position(), Vector3(2, 4, 0));
}

TEST_F(TweenTest, Rotations) {
  Tweens::Rotate(transform, Vector3(0, 0, 350), 1).SetEase(Ease::Linear);  // the short way: -10
  Play(0.5);
  EXPECT_NEAR(transform.eulerAngles().z, 355, 1e-3f);
  // Plays the tween out so that it no longer writes the rotation set next.
  Play(0.5);

  transform.SetRotation(Quaternion(1, 0, 0, 0));
  // Here the angle is taken literally: 720 * 0.375 = 270. The short way would treat two full turns
  // as no movement.
  Tweens::Rotate(transform, Vector3(0, 720, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Play(0.375);
  EXPECT_NEAR(transform.eulerAngles().y, 270, 1e-3f);
  Play(0.625);

  transform.SetRotation(EulerDegrees(Vector3(0, 90, 0)));
  Tweens::Rotate(transform, Vector3(90, 0, 0), 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Play(1);
  // Turned about its own x axis, which the start rotation pointed along world -z.
  EXPECT_NEAR(glm::length(transform.forward() - Vector3(0, -1, 0)), 0, 1e-4f);

  const Quaternion target = EulerDegrees(Vector3(0, 0, 90));
  transform.SetRotation(Quaternion(1, 0, 0, 0));
  Tweens::RotateQuaternion(transform, target, 1).SetEase(Ease::Linear);
  Play(0.5);
  // Halfway between no turn and 90 degrees about z.
  EXPECT_NEAR(transform.eulerAngles().z, 45, 1e-3f);
}

TEST_F(TweenTest, TargetDestroyedKillsSilently) {
  int updates = 0, ends = 0;
  Tween t = Tweens::Move(transform, Vector3(8, 0, 0), 1)
                .OnComplete([&] { ++ends; })
                .OnKill([&] { ++ends; })
                .OnUpdate([&] { ++updates; });
  Play(0.25);
  Destroy(box);
  Play(0.125);  // the object goes at the end of this frame
  EXPECT_FALSE(t.IsActive());
  // Counted after the frame in which the object goes, since updates up to then are legitimate.
  const int before = updates;
  Play(1);
  EXPECT_EQ(updates, before);
  // Losing the target reports neither a completion nor a kill.
  EXPECT_EQ(ends, 0);
  // The tween is removed from the manager as well, not merely stopped.
  EXPECT_EQ(runtime.tweens().Count(TweenFilter::All()), 0);
}

// A minimal component with a bare field, for tweens that work through a getter and a setter.
class Gauge : public Component {
 public:
  float level = 0;
};

TEST_F(TweenTest, GenericTweenStopsWhenItsTargetDies) {
  Gauge* gauge = box->AddComponent<Gauge>();
  int writes = 0;
  // The first argument is the object the tween watches. Both functions hold a plain pointer to it,
  // so they must not be called once it is gone.
  Tween t = Tweens::To(gauge, [gauge] { return gauge->level; }, [gauge, &writes](float v) {
              gauge->level = v;
              ++writes;
            }, 1.0f, 1).SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_FLOAT_EQ(gauge->level, 0.5f);
  // Destroys the component alone; its game object stays.
  Destroy(gauge);
  Play(0.125);
  const int before = writes;
  Play(0.5);
  EXPECT_EQ(writes, before);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, GenericValueTypes) {
  // The tweens read and write these locals by reference, so the variables must outlive the frames
  // played.
  int count = 0;
  Color color(1, 0, 0, 1);
  Vector2 point(0, 0);
  Quaternion turn(1, 0, 0, 0);
  Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(0, 0, 1, 0), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return point; }, [&](Vector2 v) { point = v; }, Vector2(4, -4), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return turn; }, [&](Quaternion q) { turn = q; }, EulerDegrees(Vector3(0, 90, 0)), 1)
      .SetEase(Ease::Linear);
  Play(0.375);
  EXPECT_EQ(count, 4);  // 3.75 rounded
  // At 0.375 red and alpha have fallen to 1 - 0.375 = 0.625 while blue has risen to 0.375.
  EXPECT_EQ(color, Color(0.625f, 0, 0.375f, 0.625f));
  EXPECT_EQ(point, Vector2(1.5f, -1.5f));
  // 90 * 0.375 = 33.75 degrees.
  EXPECT_NEAR(ToEulerDegrees(turn).y, 33.75f, 1e-3f);
}

TEST_F(TweenTest, AlphaLeavesTheColourToOthers) {
  Color color(1, 1, 1, 1);
  // The setter receives a whole colour, so keeping the other channels depends on reading the
  // current colour in each step and replacing just its alpha. The null target means there is no
  // object to watch.
  Tweens::ToAlpha(nullptr, [&] { return color; }, [&](const Color& c) { color = c; }, 0, 1).SetEase(Ease::Linear);
  Play(0.5);
  color.r = 0.25f;  // someone else tints meanwhile
  Play(0.25);
  EXPECT_EQ(color, Color(0.25f, 1, 1, 0.25f));
}

TEST_F(TweenTest, ValueHandsEachStepToItsCallback) {
  std::vector<float> steps;
  Tweens::Value(2.0f, 4.0f, 0.5f, [&](float v) { steps.push_back(v); }).SetEase(Ease::Linear);
  Play(1);
  // Half a second is four frames, each adding 0.5. The start value 2 is not handed over, and the
  // remaining half second brings no more calls.
  EXPECT_EQ(steps, (std::vector<float>{2.5f, 3, 3.5f, 4}));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
  GameObject* other = GameObject::Create("other");
  runtime.time().SetTimeScale(0);
  Tweens::Move(transform, Vector3(8, 0, 0), 1).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time, as the last argument of DelayedCall does for
  // the second call below.
  Tweens::Move(other->transform(), Vector3(8, 0, 0), 1).SetEase(Ease::Linear).SetUpdate(true);
  int scaledCalls = 0, unscaledCalls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
  Tweens::DelayedCall(0.5f, [&] { ++unscaledCalls; }, true);
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(other->transform().position().x, 4);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(unscaledCalls, 1);
  runtime.time().SetTimeScale(2);
  // At double speed these 0.25 s count as 0.5 s of scaled time: half the move, and just enough for
  // the scaled call to fire.
  Play(0.25);
  EXPECT_FLOAT_EQ(X(), 4);
  EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, DelayedCallFiresOnceAtItsTime) {
  int calls = 0;
  Tween call = Tweens::DelayedCall(0.5f, [&] { ++calls; });
  // One frame before it is due the call must not have fired.
  Play(0.375);
  EXPECT_EQ(calls, 0);
  Play(0.125);
  EXPECT_EQ(calls, 1);
  Play(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(call.IsActive());

  // Giving the call a target ties it to that object, so destroying the box cancels it and the
  // count stays at 1.
  Tween cancelled = Tweens::DelayedCall(0.25f, [&] { ++calls; }).SetTarget(box);
  Destroy(box);
  Play(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(cancelled.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  GameObject* other = GameObject::Create("other");
  Tween victim = Tweens::Move(other->transform(), Vector3(8, 0, 0), 1);
  Tween spawned;
  // The callback removes one tween and adds another while the manager is in the middle of its
  // update.
  Tweens::DelayedCall(0.25f, [&] {
    victim.Kill();
    spawned = Tweens::Move(transform, Vector3(8, 0, 0), 1).SetEase(Ease::Linear);
  });
  Play(0.25);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(spawned.IsActive());
  EXPECT_FLOAT_EQ(X(), 0);  // first moves in the next frame
  Play(0.125);
  EXPECT_FLOAT_EQ(X(), 1);

  // A tween that kills itself from its own update.
  Tween self;
  int updates = 0;
  // The closure refers to the variable, not to a copy, because the handle is assigned only after
  // the chain has returned.
  self = Tweens::Scale(transform, 2, 1).OnUpdate([&] {
    ++updates;
    self.Kill();
  });
  Play(0.5);
  // Killing itself takes effect immediately, so the remaining frames bring no second update.
  EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheNextTweenInItsSlot) {
  Tween old = Tweens::Move(transform, Vector3(8, 0, 0), 1);
  old.Kill();
  // The frame gives the manager a chance to release the killed tween's slot before the next one is
  // created.
  Play(0.125);
  Tween fresh = Tweens::Move(transform, Vector3(8, 0, 0), 1);
  // The old handle must recognise that its tween is gone, even if the new one occupies the same
  // place.
  old.Kill();
  old.Pause();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenTest, CurveAsEase) {
  Tweens::Move(transform, Vector3(8, 0, 0), 2).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
  Play(0.5);
  // After 0.5 of 2 s the curve is read at 0.25, because it runs over the fraction of the tween and
  // not over seconds.
  EXPECT_FLOAT_EQ(X(), 8 * 0.15625f);
}

// Uses no fixture, since the fixture's own runtime would still exist after the inner one is gone.
TEST(TweenWithoutRuntimeTest, HandlesOutliveTheirRuntimeAsInactive) {
  Tween t;
  {
    Runtime runtime;
    t = Tweens::Move(GameObject::Create("box")->transform(), Vector3(1, 0, 0), 1);
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  // Control calls on a handle without a runtime do nothing.
  t.Kill();
  LogCapture log;
  Log::SetStderr(false);
  // Creating a tween without a runtime logs an error and returns an inactive handle, so the caller
  // can go on chaining.
  EXPECT_FALSE(Tweens::DelayedCall(1, [] {}).IsActive());
  Log::SetStderr(true);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
