/*
 * Tests how sequences place tweens, intervals and callbacks on one timeline and play them as a
 * unit. Each test builds a sequence first, because it is closed to additions once it has started,
 * then steps the runtime in frames of 0.125 s and reads the transform. Callbacks append their
 * label and the current time to a shared event list, so one comparison covers both order and
 * timing. Later tests cover looping, nesting, killing, and children whose target disappears.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/tween_fixture.h"

namespace engine {
namespace {

class SequenceTest : public TweenFixture {
 protected:
  // Records what happened when, in runtime seconds.
  std::function<void()> Note(std::string what) {
    // The label is copied into the closure, but the clock is read when the callback runs, so the
    // note tells when it fired and not when it was made.
    return [this, what] {
      char at[16];
      // Three significant digits keep the expected strings short: 0.125 gives "@0.125" and 2.0
      // gives "@2".
      std::snprintf(at, sizeof at, "@%.3g", runtime.time().time());
      events.push_back(what + at);
    };
  }
  // Linear easing lets the expected positions be worked out by plain proportion.
  Tween MoveX(float to, float duration) { return Tweens::MoveX(transform, to, duration).SetEase(Ease::Linear); }

  std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinIntervalCallbacksAndPrependedInterval) {
  Sequence s = Tweens::Sequence();
  s.Append(MoveX(4, 1).OnStart(Note("a start")).OnComplete(Note("a end")))
      .Join(Tweens::Scale(transform, 2, 0.5f).OnComplete(Note("scale end")))
      .AppendInterval(0.5f)
      .Append(Tweens::MoveY(transform, 1, 0.5f).OnStart(Note("b start")).OnComplete(Note("b end")))
      .InsertCallback(0.25f, Note("callback"))
      .AppendCallback(Note("last callback"))
      .PrependInterval(0.5f)
      .OnStart(Note("sequence start"))
      .OnComplete(Note("sequence end"));
  // Before the prepend: move 0 to 1, interval to 1.5, second move to 2. The prepended 0.5 shifts
  // everything, callbacks included, and makes the total 2.5.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Play(1);
  EXPECT_FLOAT_EQ(X(), 2);
  Play(2);
  // The sequence itself starts on the first frame, at 0.125, although its first child waits until
  // 0.5. At 2.5 three things coincide, and their order is fixed: the child's end, the appended
  // callback, then the end of the sequence.
  EXPECT_EQ(events, (std::vector<std::string>{"sequence start@0.125", "a start@0.5", "callback@0.75",
                                              "scale end@1", "a end@1.5", "b start@2", "b end@2.5",
                                              "last callback@2.5", "sequence end@2.5"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(transform.position(), Vector3(4, 1, 0));
}

TEST_F(SequenceTest, InsertAndPrependPlaceTweensInTime) {
  Sequence s = Tweens::Sequence();
  s.Append(MoveX(4, 1).OnStart(Note("a")))
      .Prepend(Tweens::ScaleX(transform, 2, 0.5f).OnStart(Note("prepended")))
      .Insert(1.25f, Tweens::ScaleY(transform, 2, 1).OnStart(Note("inserted")));
  // Prepending pushes the first move to 0.5..1.5. The insert comes after that, so 1.25 is a time
  // on the shifted timeline, and 1.25 + 1 sets the length.
  EXPECT_FLOAT_EQ(s.Duration(), 2.25f);
  Play(2.5);
  EXPECT_EQ(events, (std::vector<std::string>{"prepended@0.125", "a@0.5", "inserted@1.25"}));
}

TEST_F(SequenceTest, EachStepStartsFromWhereThePreviousEnded) {
  transform.SetLocalPosition(Vector3(2, 0, 0));
  Sequence hop = Tweens::Sequence();
  hop.Append(Tweens::LocalMoveY(transform, 0.5f, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMove(transform, Vector3(0, 0.5f, 0), 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(transform, 0, 0.25f).SetEase(Ease::Linear));
  Play(0.25);
  EXPECT_EQ(transform.localPosition(), Vector3(2, 0.5f, 0));
  Play(0.125);
  // The second step moves x from 2 to 0 while y stays at 0.5. That works only if it takes its
  // start value when its turn comes; taken at build time, y would begin at 0.
  EXPECT_EQ(transform.localPosition(), Vector3(1, 0.5f, 0));
  Play(0.375);
  EXPECT_EQ(transform.localPosition(), Vector3(0, 0, 0));
}

TEST_F(SequenceTest, RestartLoopsReplayTheChildren) {
  int steps = 0;
  Sequence s = Tweens::Sequence();
  s.Append(MoveX(4, 1)).AppendCallback(Note("end of loop")).SetLoops(2).OnStepComplete([&] { ++steps; });
  Play(1.5);
  // Half a second into the second loop the move has gone from 0 to 2 again, so the child was
  // rewound to its first start value.
  EXPECT_FLOAT_EQ(X(), 2);
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 4);
  EXPECT_EQ(events, (std::vector<std::string>{"end of loop@1", "end of loop@2"}));
  EXPECT_EQ(steps, 2);
}

// Join places a tween with the tween added last, whatever callbacks came between.
TEST_F(SequenceTest, JoinAfterACallbackStartsWithTheTweenAddedLast) {
  Sequence s = Tweens::Sequence();
  s.Append(MoveX(4, 1))
      .Append(Tweens::MoveY(transform, 2, 1).SetEase(Ease::Linear))
      .AppendCallback(Note("between"))
      .Join(Tweens::ScaleX(transform, 3, 1).SetEase(Ease::Linear).OnStart(Note("joined")));
  // The joined tween runs from 1 to 2 beside the second move. Placed at the callback's time
  // instead, it would stretch the sequence to 3.
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  Play(2);
  EXPECT_EQ(events, (std::vector<std::string>{"joined@1", "between@2"}));
}

// Each loop of an incremental sequence starts where the last one ended, nested ones included.
TEST_F(SequenceTest, IncrementalLoopsGoOnFromWhereTheLastLoopEnded) {
  Sequence s = Tweens::Sequence();
  Sequence inner = Tweens::Sequence();
  inner.Append(Tweens::LocalMoveY(transform, 1, 0.5f).SetEase(Ease::Linear));
  // One loop lasts 1.5 s and adds (2, 1, 0), so three loops end at (6, 3, 0).
  s.Append(MoveX(2, 1)).Append(inner).SetLoops(3, LoopType::Incremental);
  Play(1.5);
  EXPECT_EQ(transform.position(), Vector3(2, 1, 0));
  Play(0.5);
  // Half a second into the second loop: x is 2 from the first loop plus 1, and y keeps the 1 that
  // the inner sequence added.
  EXPECT_EQ(transform.position(), Vector3(3, 1, 0));
  Play(2.5);
  EXPECT_EQ(transform.position(), Vector3(6, 3, 0));
}

TEST_F(SequenceTest, YoyoLoopsPlayBackAndFireCallbacksBothWays) {
  Sequence s = Tweens::Sequence();
  s.Append(MoveX(4, 1)).InsertCallback(0.5f, Note("middle")).SetLoops(2, LoopType::Yoyo);
  Play(1.25);
  // The second loop runs backwards, so 0.25 s into it x has come down from 4 to 3.
  EXPECT_FLOAT_EQ(X(), 3);
  Play(0.75);
  EXPECT_FLOAT_EQ(X(), 0);
  // On the way back the callback's place is mirrored: 2 - 0.5 = 1.5.
  EXPECT_EQ(events, (std::vector<std::string>{"middle@0.5", "middle@1.5"}));
}

TEST_F(SequenceTest, NestedSequencesAreDrivenByTheirParent) {
  Sequence inner = Tweens::Sequence();
  inner.Append(MoveX(2, 0.5f)).Append(MoveX(4, 0.5f)).OnComplete(Note("inner end"));
  Sequence outer = Tweens::Sequence();
  outer.AppendInterval(0.5f).Append(inner).Append(Tweens::Scale(transform, 3, 0.5f).SetEase(Ease::Linear));
  // An interval of 0.5, the inner sequence of 1 and the scale of 0.5.
  EXPECT_FLOAT_EQ(outer.Duration(), 2);
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 0);
  Play(0.25);
  EXPECT_FLOAT_EQ(X(), 1);
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 3);
  Play(0.5);
  // At 1.75 the scale tween is halfway from 1 to 3.
  EXPECT_FLOAT_EQ(transform.localScale().x, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"inner end@1.5"}));
  EXPECT_TRUE(inner.IsActive());  // belongs to the outer one until it ends
  Play(0.25);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, KillAndCompleteActOnTheWholeTimeline) {
  Tween child = MoveX(4, 1).OnComplete(Note("child end"));
  Sequence s = Tweens::Sequence();
  s.Append(child).AppendCallback(Note("callback")).Append(Tweens::MoveY(transform, 2, 1));
  Play(0.5);
  {
    LogCapture log;
    // The expected warning is still captured but kept out of the test output.
    Log::SetStderr(false);
    child.Kill();  // a nested tween follows its sequence
    Log::SetStderr(true);
    EXPECT_TRUE(log.Contains("nested"));
  }
  EXPECT_TRUE(child.IsActive());
  // Completing jumps to the end and fires what was still due on the way, which is why both notes
  // carry the time 0.5.
  s.Complete();
  EXPECT_EQ(transform.position(), Vector3(4, 2, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"child end@0.5", "callback@0.5"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(child.IsActive());

  Sequence other = Tweens::Sequence();
  Tween inside = MoveX(0, 1);
  other.Append(inside);
  Play(0.5);
  // Killing leaves the target where it is and takes the children along; the position is compared
  // again after another second to show that nothing still drives it.
  other.Kill();
  EXPECT_FALSE(inside.IsActive());
  const float x = X();
  Play(1);
  EXPECT_FLOAT_EQ(X(), x);
}

TEST_F(SequenceTest, BuildingRules) {
  LogCapture log;
  Log::SetStderr(false);
  Tween looping = MoveX(4, 1).SetLoops(-1);
  Sequence s = Tweens::Sequence();
  s.Append(looping);
  EXPECT_FLOAT_EQ(s.Duration(), 1);  // plays one loop
  s.Append(looping);                 // already in
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Play(0.25);
  // Both calls are refused separately, so this line accounts for two warnings.
  s.AppendInterval(1).Append(Tweens::Scale(transform, 2, 1));  // started: closed
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Tween started = Tweens::Scale(transform, 2, 1);
  Play(0.125);
  Tweens::Sequence().Append(started);
  // A tween that is already running cannot be appended and carries on by itself.
  EXPECT_TRUE(started.IsPlaying());
  Tween late = MoveX(1, 1);
  Sequence fixed = Tweens::Sequence();
  fixed.Append(late);
  late.SetLoops(3).SetDelay(1);  // its place on the timeline is fixed
  EXPECT_FLOAT_EQ(fixed.Duration(), 1);
  Log::SetStderr(true);
  // One for the endless loop, one for the duplicate, two for the closed sequence, one for the
  // running tween, and two for changing loops and delay of a nested tween.
  EXPECT_EQ(log.Count(LogLevel::Warn), 7u);
}

TEST_F(SequenceTest, AChildWhoseTargetDiesDoesNotStopTheSequence) {
  GameObject* other = GameObject::Create("other");
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::Move(other->transform(), Vector3(1, 0, 0), 0.5f))
      .AppendCallback(Note("after"))
      .Append(MoveX(4, 0.5f))
      .OnComplete(Note("end"));
  Play(0.25);
  Destroy(other);
  Play(1);
  // The dead child keeps its 0.5 s on the timeline, so what follows is neither skipped nor brought
  // forward.
  EXPECT_EQ(events, (std::vector<std::string>{"after@0.5", "end@1"}));
  EXPECT_FLOAT_EQ(X(), 4);
}

TEST_F(SequenceTest, RestartRewindsEveryChild) {
  Sequence s = Tweens::Sequence();
  // Without this the sequence would be gone after its first run and Restart would have nothing to
  // act on.
  s.Append(MoveX(4, 0.5f)).Append(Tweens::MoveY(transform, 4, 0.5f).SetEase(Ease::Linear)).SetAutoKill(false);
  Play(1);
  EXPECT_EQ(transform.position(), Vector3(4, 4, 0));
  s.Restart();
  // Both axes are back at once, before another frame is played.
  EXPECT_EQ(transform.position(), Vector3(0, 0, 0));
  Play(0.75);
  EXPECT_EQ(transform.position(), Vector3(4, 2, 0));
}

}  // namespace
}  // namespace engine
