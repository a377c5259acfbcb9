#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/child_process.h"

namespace shop_checkout_tests {

int RunShopfloor(std::vector<std::string> args) {
  args.insert(args.begin(), SHOPFLOOR_EXECUTABLE);
  return e2e::RunToExit(std::move(args));
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A returning player's first level in the shipped executable, played from a script: the good at
// the front of the conveyor dragged onto the scale (the default 540x960 window), a code keyed and
// entered. The play ends once, as a win or a loss, whatever the good's code.
TEST(ShopCheckout, AScriptedPlayerWeighsKeysAndEndsTheFirstLevelOnce) {
  const std::filesystem::path dir = e2e::MakeTempFolder("shopfloor-shop");
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir / "settings.json") << R"({"vendors.consent.answer": "consent", "CharacterCreated": 1})";
  std::ofstream(dir / "vendors.json") << R"({"justtrack": {"testGroup": {"latencySeconds": 0}},
      "ironsource": {"rewarded": {"loadFailure": "No Fill"}}, "admob": {"rewarded": {"loadFailure": "No Fill"}}})";
  std::ofstream(dir / "play.txt") << "wait 3\ntap PlayButton\nwait 0.5\ndrag 100 518 240 518 0.4\nwait 0.6\n"
                                     "tap Key 1\nwait 0.3\ntap Key 2\nwait 0.3\ntap Key 3\nwait 0.3\n"
                                     "tap Enter Key\nwait 3\nquit\n";
  EXPECT_EQ(RunShopfloor({"--headless", "--frames", "3000", "--seed", "3", "--script",
                          (dir / "play.txt").string(), "--data-dir", dir.string()}),
            0);
  const std::string log = e2e::ReadAll(dir / "shopfloor.log");
  EXPECT_EQ(Count(log, "This Item on Scale: "), 1) << log;
  EXPECT_EQ(Count(log, "[shop_game]</color> ---> Win") + Count(log, "[shop_game]</color> ---> Lose"), 1)
      << log;
  EXPECT_EQ(Count(log, "ignored: this play has already ended"), 0) << log;
  std::filesystem::remove_all(dir);
}

}  // namespace shop_checkout_tests
