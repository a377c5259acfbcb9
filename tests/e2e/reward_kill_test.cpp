#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/scripted_game.h"

namespace reward_kill_tests {

// The game killed (SIGKILL, no chance to save) right after the reward box's chest unlocked an
// item: the next start finds the item in the saved record.
TEST(RewardKill, AnItemFromTheChestIsSavedBeforeTheProcessDies) {
  const std::filesystem::path dir = e2e::MakeTempFolder("shopfloor-reward-kill");
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir / "settings.json")
      << R"({"vendors.consent.answer": "consent", "CharacterCreated": 1, "ReviewWasShown": 1})";
  std::ofstream(dir / "vendors.json") << R"({"justtrack": {"testGroup": {"latencySeconds": 0}},
      "ironsource": {"rewarded": {"adSeconds": 1, "autoClose": true}},
      "admob": {"rewarded": {"adSeconds": 1, "autoClose": true}}})";
  // The sixth win fills the box, whose chest opens after a rewarded ad.
  e2e::WriteStartRecord(dir, {{"level", 6}});
  const std::string marker = "ChestController: the chest holds ";
  const e2e::KilledChild run = e2e::KillScriptedGameWhenPrinted(
      dir, "wait 6\ntap PlayButton\nwait 1\ntap WinButton\nwait 3.5\ntap CollectButton\nwait 600\n", marker);
  const std::string& log = run.output;
  const size_t at = log.find(marker);
  ASSERT_NE(at, std::string::npos) << log;
  const std::string item = log.substr(at + marker.size(), log.find('\n', at) - at - marker.size());
  ASSERT_FALSE(item.empty());
  EXPECT_TRUE(run.killedBySignal) << "killed before it ended by itself";

  const auto saved = nlohmann::json::parse(e2e::ReadAll(dir / "playerData.json"));
  const auto& items = saved["unlockedItems"];
  EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << item << " in " << saved.dump();
  std::filesystem::remove_all(dir);
}

}  // namespace reward_kill_tests
