#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/child_process.h"

namespace cashier_play_tests {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The executable plays the cashier's first sale from a script, as a player's mouse would: the
// scanner dragged over the barcode (540 x 960, the scanner rests right of it), the payment
// collected, a wrong note refused and the one dollar of change given; the win is saved.
TEST(CashierPlay, AScriptedSaleIsWonOnceAndTheNextLevelSaved) {
  const std::filesystem::path dir = e2e::MakeTempFolder("shopfloor-cashier");
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir / "settings.json")
      << R"({"vendors.consent.answer": "consent", "CharacterCreated": 1, "ReviewWasShown": 1})";
  std::ofstream(dir / "vendors.json") << R"({"justtrack": {"testGroup": {"latencySeconds": 0}}})";
  std::ofstream(dir / "steps.txt") << "wait 6\ntap PlayButton\nwait 1.4\n"
                                      "drag 300 300 110 400 1.8\nwait 2.5\n"
                                      "tap Customer Slot\nwait 1\n"
                                      "tap Slot 500\nwait 0.5\ntap Slot 100\nwait 3\nquit\n";
  const e2e::ChildResult run =
      e2e::RunChild({SHOPFLOOR_EXECUTABLE, "--headless", "--frames", "100000", "--level", "2", "--data-dir",
                     dir.string(), "--script", (dir / "steps.txt").string()},
                    dir / "output.txt");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "[cashier_game]</color> ---> Win"), 1u) << run.output;
  EXPECT_NE(run.output.find("change 100 cents"), std::string::npos) << run.output;
  const nlohmann::json record = nlohmann::json::parse(ReadFile(dir / "playerData.json"), nullptr, false);
  EXPECT_EQ(record.value("level", 0), 3) << record.dump();
  std::filesystem::remove_all(dir);
}

}  // namespace cashier_play_tests
