/*
 * Runs coroutines owned by a component and counts how far they get as the runtime is stepped frame
 * by frame. A routine runs up to its first await inside StartRoutine, and later frames resume it
 * once what it awaits is over. The routines report through references to a counter or a log, which
 * therefore have to outlive them. The tests cover the kinds of wait, nesting, and the ways a
 * routine is stopped: by handle, by its owner, or from within.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0 / 60);
  }
  // Declared before the object and host, whose initializers need a running runtime; members are
  // built in this order.
  Runtime runtime;
  GameObject* object = GameObject::Create("host");
  Host* host = object->AddComponent<Host>();
  std::vector<std::string> log;
};

Routine Waits(std::vector<std::string>& log, bool scaled) {
  log.push_back("begin");
  if (scaled)
    co_await WaitForSeconds(0.5);
  else
    co_await WaitForSecondsRealtime(0.5);
  log.push_back("end");
}

TEST_F(RoutineTest, RunsToFirstAwaitAtOnce) {
  host->StartRoutine(Waits(log, true));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, ScaledWaitStopsUnderTimeScaleZeroUnscaledDoesNot) {
  runtime.time().SetTimeScale(0);
  std::vector<std::string> scaledLog, unscaledLog;
  host->StartRoutine(Waits(scaledLog, true));
  host->StartRoutine(Waits(unscaledLog, false));
  // A full second, twice the wait, so the unscaled routine has ended while the scaled one has not
  // moved on.
  Frames(60);
  EXPECT_EQ(scaledLog.size(), 1u);
  EXPECT_EQ(unscaledLog.size(), 2u);
  runtime.time().SetTimeScale(1);
  // The wait takes 30 frames, and one more is allowed for.
  Frames(31);
  EXPECT_EQ(scaledLog.size(), 2u);
}

TEST_F(RoutineTest, ScaledWaitEndsOnTheFrameItsTimeIsReached) {
  host->StartRoutine(Waits(log, true));
  Frames(29);  // 0.483 s
  EXPECT_EQ(log.size(), 1u);
  Frames(1);  // 0.5 s
  EXPECT_EQ(log.size(), 2u);
}

// Counts once on starting and once in each later frame it is resumed, so after n frames the value
// is n + 1.
Routine Counter(int& frames) {
  for (;;) {
    ++frames;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, StopsWhenOwnerDestroyedOrDeactivated) {
  int frames = 0;
  host->StartRoutine(Counter(frames));
  Frames(3);
  EXPECT_EQ(frames, 4);
  object->SetActive(false);
  Frames(3);
  EXPECT_EQ(frames, 4);
  object->SetActive(true);  // routines do not come back
  Frames(3);
  EXPECT_EQ(frames, 4);

  host->StartRoutine(Counter(frames));
  Destroy(object);  // takes effect at the end of the next frame, after that frame's routines
  Frames(3);
  // The count was 4: starting adds one, and the frame in which the object is destroyed still adds
  // another.
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(RoutineTest, KeepsRunningWhileOnlyItsComponentIsDisabled) {
  int frames = 0;
  host->StartRoutine(Counter(frames));
  host->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(frames, 4);
  int started = 0;
  EXPECT_TRUE(host->StartRoutine(Counter(started)));  // a disabled component may start one too
  host->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(started, 2);
}

// The reference is taken by value, so it lives in the coroutine's own frame while it is suspended.
Routine AwaitTween(TweenRef tween, std::vector<std::string>& log) {
  co_await tween;
  log.push_back("after");
}

// A routine waits for a tween or a sequence to complete or be killed, and goes on in the
// routine phase of the frame after.
TEST_F(RoutineTest, AwaitsATweenToItsCompletionOrKill) {
  struct Case {
    const char* name;
    std::function<TweenRef(Transform&)> make;
    int killAfterFrames;  // -1: never
    int framesUntilResumed;
  };
  // At 60 frames a second 0.1 s takes 6 frames, so the routine resumes in the 7th. The endless
  // tween is killed after two frames and the routine resumes in the third. Awaiting a tween that
  // is already gone does not suspend, so 0 frames pass.
  const Case cases[] = {
      {"a tween", [](Transform& t) { return TweenRef(Tweens::MoveX(t, 1, 0.1f)); }, -1, 7},
      {"a sequence",
       [](Transform& t) {
         Sequence s = Tweens::Sequence();
         s.Append(Tweens::MoveX(t, 1, 0.05f)).AppendInterval(0.05f);
         return TweenRef(s);
       },
       -1, 7},
      {"an endless tween killed", [](Transform& t) { return TweenRef(Tweens::MoveX(t, 1, 0.1f).SetLoops(-1)); }, 2,
       3},
      {"a tween already gone",
       [](Transform& t) {
         Tween gone = Tweens::MoveX(t, 1, 0.1f);
         gone.Kill();
         return TweenRef(gone);
       },
       -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    TweenRef tween = c.make(object->transform());
    host->StartRoutine(AwaitTween(tween, log));
    int frames = 0;
    // The bound of 30 frames turns a routine that never resumes into a failed expectation instead
    // of a hang.
    for (; frames < 30 && log.empty(); ++frames) {
      if (frames == c.killAfterFrames) tween.Kill();
      Frames(1);
    }
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(frames, c.framesUntilResumed);
  }
}

TEST_F(RoutineTest, StopOneLeavesTheOthers) {
  int a = 0, b = 0;
  RoutineHandle ha = host->StartRoutine(Counter(a));
  host->StartRoutine(Counter(b));
  host->StopRoutine(ha);
  Frames(2);
  // The stopped counter keeps the 1 from its start, and the other has 1 + 2.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  host->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(b, 3);
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child-begin");
  co_await NextFrame();
  log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent-begin");
  co_await Child(log);
  log.push_back("parent-end");
}

TEST_F(RoutineTest, AwaitedChildRunsNestedAndParentResumesWhenItEnds) {
  host->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin"}));
  // One frame is enough for both ends, since the parent resumes in the same frame in which its
  // child finishes.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, StoppingParentStopsChild) {
  RoutineHandle h = host->StartRoutine(Parent(log));
  host->StopRoutine(h);
  Frames(2);
  // Just the two begin entries: stopping the parent's handle also drops the child it was waiting
  // for.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

// The two forms test opposite conditions, so both wait while the flag is false. The flag is a
// reference, which lets the routine see the test change it.
Routine WaitFlag(const bool& flag, std::vector<std::string>& log, bool until) {
  if (until)
    co_await WaitUntil([&] { return flag; });
  else
    co_await WaitWhile([&] { return !flag; });
  log.push_back("done");
}

TEST_F(RoutineTest, WaitUntilAndWhileFollowTheCondition) {
  for (bool until : {true, false}) {
    bool flag = false;
    log.clear();
    host->StartRoutine(WaitFlag(flag, log, until));
    Frames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(log.size(), 1u) << (until ? "until" : "while");
  }
}

// Counts after the await, unlike Counter, so starting adds nothing and the value equals the number
// of fixed steps.
Routine FixedCounter(int& steps) {
  for (;;) {
    co_await NextFixedStep();
    ++steps;
  }
}

TEST_F(RoutineTest, NextFixedStepFollowsFixedSteps) {
  int steps = 0;
  host->StartRoutine(FixedCounter(steps));
  Frames(60);  // one second: 50 fixed steps
  EXPECT_EQ(steps, 50);
}

Routine StopsItself(Host& host, int& after) {
  co_await NextFrame();
  host.StopAllRoutines();
  ++after;  // still runs: stopping takes effect at the next suspension
  co_await NextFrame();
  ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItselfSafely) {
  int after = 0;
  host->StartRoutine(StopsItself(*host, after));
  Frames(3);
  // The second increment is never reached, because the routine is not resumed after the await that
  // follows the stop.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
  object->SetActive(false);
  int frames = 0;
  EXPECT_FALSE(host->StartRoutine(Counter(frames)));
  // Not even the part before the first await has run.
  EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace engine
