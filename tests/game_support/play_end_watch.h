#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "framework/sub_game/sub_game.h"

namespace game_test {

// Wraps a run of play and checks that every play ended exactly once: each start of a play is
// followed by one win or loss reaching the game manager before the next start, and no end comes
// without a play. Mini-game bots wrap their runs in one:
//   PlayEndWatch watch;
//   ... play ...
//   EXPECT_TRUE(watch.EachPlayEndedOnce());
class PlayEndWatch {
 public:
  struct Event {
    bool start;
    std::string subGame;  // for a start
    int level = 0;        // for an end
    bool won = false;
  };

  PlayEndWatch();
  ~PlayEndWatch();
  PlayEndWatch(const PlayEndWatch&) = delete;
  PlayEndWatch& operator=(const PlayEndWatch&) = delete;

  // With lastMayBeOpen, the last play may still be running.
  ::testing::AssertionResult EachPlayEndedOnce(bool lastMayBeOpen = false) const;
  int ends() const;
  int wins() const;
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  engine::CallbackList<Pelko::Runtime::SubGame&>::Id started_ = 0;
  engine::CallbackList<int, bool>::Id ended_ = 0;
};

}  // namespace game_test
