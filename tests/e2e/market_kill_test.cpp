#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/scripted_game.h"

namespace market_kill_tests {

// The game killed (SIGKILL, no chance to save) right after the market unlocked an item, bought or
// rewarded: the next start finds the item, and the gold it took, in the saved record.
TEST(MarketKill, AnItemFromTheMarketIsSavedWithItsPriceBeforeTheProcessDies) {
  struct Case {
    const char* button;
    int goldAfter;  // from 500; the first shelf's next slot costs 100
  };
  for (const Case c : {Case{"BuyButton", 400}, Case{"RewardButton", 500}}) {
    const std::filesystem::path dir = e2e::MakeTempFolder("shopfloor-market-kill");
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir / "settings.json") << R"({"vendors.consent.answer": "consent", "CharacterCreated": 1})";
    std::ofstream(dir / "vendors.json") << R"({"justtrack": {"testGroup": {"latencySeconds": 0}},
        "admob": {"appOpen": {"noFill": true}, "rewarded": {"adSeconds": 1, "autoClose": true}},
        "ironsource": {"rewarded": {"adSeconds": 1, "autoClose": true}}})";
    e2e::WriteStartRecord(dir, {{"gold", 500}});
    const std::string marker = "ItemUnlocker: ";
    const e2e::KilledChild run = e2e::KillScriptedGameWhenPrinted(
        dir, std::string("wait 6\ntap MarketButton\nwait 1.5\ntap ") + c.button + "\nwait 600\n", marker);
    const std::string& log = run.output;
    const size_t at = log.find(marker);
    ASSERT_NE(at, std::string::npos) << c.button << "\n" << log;
    const std::string item = log.substr(at + marker.size(), log.find(" kept for ", at) - at - marker.size());
    ASSERT_FALSE(item.empty());
    EXPECT_TRUE(run.killedBySignal) << "killed before it ended by itself";

    const auto saved = nlohmann::json::parse(e2e::ReadAll(dir / "playerData.json"));
    const auto& items = saved["unlockedItems"];
    EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << item << " in " << saved.dump();
    EXPECT_EQ(saved["gold"], c.goldAfter) << c.button;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace market_kill_tests
