/*
 * Records the starts and ends of plays in one list, in the order they happen, and judges from it
 * whether they pair up. Starts come from the sub-games and ends from the game manager, so a watch
 * sees only what happens after it is made.
 */
#include "game_support/play_end_watch.h"

#include "engine/scene/game_object.h"

namespace game_test {

using Pelko::Runtime::GameManager;
using Pelko::Runtime::SubGame;

PlayEndWatch::PlayEndWatch() {
  // Both callbacks hold this, so they must be removed before the object goes, and the object
  // cannot be copied.
  started_ = SubGame::onPlayStarted.Add([this](SubGame& sub) { events_.push_back({true, sub.gameObject().name()}); });
  ended_ = GameManager::onLevelEnded.Add([this](int level, bool won) { events_.push_back({false, "", level, won}); });
}

PlayEndWatch::~PlayEndWatch() {
  SubGame::onPlayStarted.Remove(started_);
  GameManager::onLevelEnded.Remove(ended_);
}

::testing::AssertionResult PlayEndWatch::EachPlayEndedOnce(bool lastMayBeOpen) const {
  // One flag is enough: start, end, start, end passes; start, start fails at the second start;
  // start, end, end fails at event 2. An empty list passes.
  bool open = false;
  std::string playing;
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    if (e.start) {
      if (open) return ::testing::AssertionFailure() << "the play of " << playing << " never ended before the next began";
      open = true;
      playing = e.subGame;
    } else if (!open) {
      return ::testing::AssertionFailure() << "level " << e.level << " ended (" << (e.won ? "won" : "lost")
                                           << ") with no play on: event " << i;
    } else {
      open = false;
    }
  }
  if (open && !lastMayBeOpen) return ::testing::AssertionFailure() << "the play of " << playing << " never ended";
  return ::testing::AssertionSuccess();
}

int PlayEndWatch::ends() const {
  int n = 0;
  for (const Event& e : events_) n += e.start ? 0 : 1;
  return n;
}

int PlayEndWatch::wins() const {
  int n = 0;
  for (const Event& e : events_) n += !e.start && e.won ? 1 : 0;
  return n;
}

}  // namespace game_test
