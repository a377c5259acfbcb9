#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/child_process.h"

namespace first_session_tests {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  return nlohmann::json::parse(ReadText(file), nullptr, false);
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The money the shipped configuration pays for winning `level`: the last entry of levelRewards
// that has started by then.
int LevelReward(int level) {
  const nlohmann::json config =
      ReadJson(std::filesystem::path(SHOPFLOOR_SOURCE_DIR) / "assets/metastore/MetaGameConfig.json");
  int reward = 0;
  for (const nlohmann::json& entry : config.value("levelRewards", nlohmann::json::array()))
    if (entry.value("startLevel", 0) <= level) reward = entry.value("moneyReward", 0);
  return reward;
}

// One run of the shipped executable, headless, playing a script in a fresh data folder.
class FirstSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::MakeTempFolder("shopfloor-session");
    ASSERT_FALSE(dir_.empty());
    std::ofstream(dir_ / "vendors.json") << R"({"justtrack": {"testGroup": {"latencySeconds": 0}}})";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  e2e::ChildResult Play(const std::string& steps) {
    std::ofstream(dir_ / "steps.txt") << steps;
    return e2e::RunChild({SHOPFLOOR_EXECUTABLE, "--headless", "--frames", "100000", "--seed", "3",
                          "--data-dir", dir_.string(), "--script", (dir_ / "steps.txt").string()},
                         dir_ / "output.txt");
  }

  // Every step tapped something on screen that a finger could reach: no panel, ad or missing
  // button stood in the player's way.
  static void ExpectEveryTapReached(const std::string& output) {
    EXPECT_EQ(Occurrences(output, "tap: no active object"), 0u) << output;
    EXPECT_EQ(Occurrences(output, "no raycaster reaches"), 0u) << output;
    EXPECT_EQ(Occurrences(output, "ignored: this play has already ended"), 0u) << output;
  }

  std::filesystem::path dir_;
};

// The goods and where they lie follow from the seed and the script's timing; the codes are those
// of the goods' templates (Peach 233, Orange Soda Can 121, Lime Soda Can 323, Agua Pura 123).
constexpr const char* kFirstStart =
    "wait 3\ntap ConsentAcceptButton\nwait 1.5\n"
    "tap Male Button\nwait 1.5\ntap Right Button\nwait 0.5\ntap Confirm Button\nwait 4\n";
constexpr const char* kShopWonAfterCharacter =
    "tap PlayButton\nwait 0.5\n"
    "drag 100 495 240 495 0.4\nwait 0.6\ntap Key 2\nwait 0.3\ntap Key 3\nwait 0.3\ntap Key 3\nwait 0.3\n"
    "tap Enter Key\nwait 1.5\n"
    "drag 100 520 240 520 0.4\nwait 0.6\ntap Key 1\nwait 0.3\ntap Key 2\nwait 0.3\ntap Key 1\nwait 0.3\n"
    "tap Enter Key\nwait 4\n";
// The cashier's first sale: the scanner over the barcode, the payment taken, a wrong note
// refused, then the one dollar of change.
constexpr const char* kCashierWon =
    "tap PlayButton\nwait 1.4\ndrag 300 300 110 400 1.8\nwait 2.5\n"
    "tap Customer Slot\nwait 1\ntap Slot 500\nwait 0.5\ntap Slot 100\nwait 4\n";

// A new player's first session: consent, a character, the shop won by weighing and keying, its
// end-of-level panel left by Next, the cashier won. What the player keeps is in the saves.
TEST_F(FirstSession, ANewPlayerCreatesACharacterAndKeepsTwoLevelsWon) {
  const e2e::ChildResult run = Play(std::string(kFirstStart) + kShopWonAfterCharacter +
                                    "tap NextButton\nwait 1.5\n" + kCashierWon + "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectEveryTapReached(run.output);
  EXPECT_EQ(Occurrences(run.output, "[shop_game]</color> ---> Win"), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "[cashier_game]</color> ---> Win"), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "---> Lose"), 0u) << run.output;

  const nlohmann::json settings = ReadJson(dir_ / "settings.json");
  EXPECT_EQ(settings.value("CharacterCreated", 0), 1) << settings.dump();
  EXPECT_EQ(settings.value("selectedGender", -1), 0) << settings.dump();
  EXPECT_EQ(settings.value("selectedSkinColor", -1), 1) << settings.dump();

  const nlohmann::json record = ReadJson(dir_ / "playerData.json");
  EXPECT_EQ(record.value("level", 0), 3) << record.dump();
  EXPECT_EQ(record.value("gold", -1), LevelReward(1) + LevelReward(2)) << record.dump();
}

// A returning player (the app-open ad comes up and is closed after its countdown) keys a wrong
// code, refuses the second chance, retries from the lose panel and wins the same level: the loss
// costs nothing and pays nothing, the level stays until it is won.
TEST_F(FirstSession, ALostLevelWithTheSecondChanceRefusedIsRetriedAndWon) {
  std::ofstream(dir_ / "settings.json")
      << R"({"vendors.consent.answer": "consent", "CharacterCreated": 1, "OrvaneFirstSession": 0})";
  const e2e::ChildResult run = Play(
      "wait 6\ntap AdCloseButton\nwait 1\n"
      "tap PlayButton\nwait 0.6\n"
      "drag 100 490 240 490 0.4\nwait 0.6\ntap Key 2\nwait 0.3\ntap Key 2\nwait 0.3\ntap Key 2\nwait 0.3\n"
      "tap Enter Key\nwait 3\ntap RefuseButton\nwait 2\ntap RetryButton\nwait 1.5\n"
      "tap PlayButton\nwait 0.6\n"
      "drag 100 518 240 518 0.4\nwait 0.6\ntap Key 3\nwait 0.3\ntap Key 2\nwait 0.3\ntap Key 3\nwait 0.3\n"
      "tap Enter Key\nwait 1.5\n"
      "drag 100 500 240 500 0.4\nwait 0.6\ntap Key 1\nwait 0.3\ntap Key 2\nwait 0.3\ntap Key 3\nwait 0.3\n"
      "tap Enter Key\nwait 4\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectEveryTapReached(run.output);
  EXPECT_EQ(Occurrences(run.output, "app open ad closed"), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "---> Check Continue"), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "---> Lose"), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "---> Continue"), 0u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "---> Level 1 starts"), 2u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "[shop_game]</color> ---> Win"), 1u) << run.output;

  const nlohmann::json record = ReadJson(dir_ / "playerData.json");
  EXPECT_EQ(record.value("level", 0), 2) << record.dump();
  EXPECT_EQ(record.value("gold", -1), LevelReward(1)) << record.dump();
}

}  // namespace first_session_tests
