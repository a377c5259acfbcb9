#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/launch_options.h"
#include "engine/testing/simulator.h"

namespace game_test {

// The whole game run headless as the executable runs it: the game's scenes from scene 0, the
// publisher SDK starting with the process, the test group answered at once and no consent form
// in the way. Restart() starts the app again over the same saves.
//   GameSession game;
//   game.Start();
//   ASSERT_TRUE(game.RunToFirstPlayable());
//   game.sim().Tap("PlayButton");
class GameSession {
 public:
  static constexpr double kStartUpSeconds = 10;

  GameSession();
  ~GameSession();

  // Makes a run without booting it, so files can go into its data folder first; with launch, as
  // --debug-keys and --level do.
  engine::Simulator& Prepare(engine::LaunchOptions launch = {});
  // Boots the prepared run, preparing one first when there is none.
  engine::Simulator& Start(engine::LaunchOptions launch = {});
  // Stops the run and starts another over a copy of its data folder.
  engine::Simulator& Restart(engine::LaunchOptions launch = {});
  // Until the first level waits on the in-game panel.
  bool RunToFirstPlayable(double seconds = kStartUpSeconds);
  // Presses the in-game panel's start button and waits for the play to begin.
  bool StartLevel();
  // Until a rewarded ad has loaded, so a second chance or an ad button can be taken.
  bool AwaitRewardedAd(double seconds = 15);
  // Into the meta store through the in-game panel's button and back; false when either way fails.
  bool VisitMetaStore();

  // A run starts with its character made, so that it goes straight to its level; tests of the
  // creation screen clear this before Start to see a player's real first start.
  bool characterCreated = true;
  // A run starts with the store-review prompt behind it, so that no prompt holds the end of a
  // level; tests of the prompt clear this before Start.
  bool reviewShown = true;

  engine::Simulator& sim() { return *sim_; }
  // A file in the data folder, written between Prepare and Start (vendors.json, a save).
  void WriteDataFile(const std::string& name, const std::string& text);
  std::string ReadDataFile(const std::string& name) const;

 private:
  std::unique_ptr<engine::Simulator> sim_;
  std::filesystem::path carried_;  // the data folder a restart starts from
};

}  // namespace game_test
