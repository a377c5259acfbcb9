/*
 * Follows the player record from memory to playerData.json and back, across launches. A test
 * starts a DataManager, changes it through its setters, and then looks at the file itself or
 * restarts and starts another manager on the same data. What one launch leaves for the next
 * therefore passes through the disk. The later tests feed in damaged saves and damaged default
 * records, and expect a playable record either way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/data_manager.h"
#include "core/player_data_file.h"
#include "core_fixture.h"
#include "engine/platform/log.h"
#include "engine/storage/read_file.h"

namespace core_test {
namespace {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::PlayerData;
using Pelko::Runtime::PlayerDataFile;

// Binary mode keeps the bytes exactly as given, which the later comparison with the file kept
// aside relies on. The temporary stream closes at the end of the statement, so the text is on disk
// on return.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Matches by prefix because the rest of the name is not fixed. The folder must exist, or
// directory_iterator throws.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("playerData.json.bad-")) found.push_back(entry.path());
  return found;
}

class PlayerRecordTest : public CoreFixture {
 protected:
  // Loading happens inside WaitInit, so the routine has to finish before the record can be read.
  // The empty action means the test adds no work of its own.
  DataManager* StartDataManager() {
    DataManager* data = Spawn<DataManager>("DataManager");
    EXPECT_TRUE(RunRoutine(data->WaitInit({}), 2));
    return data;
  }
  // A missing file reads as empty text, so a comparison fails with a readable difference.
  std::string SaveText() const { return engine::ReadFile(DataFile("playerData.json")).value_or(""); }
};

TEST_F(PlayerRecordTest, RecordIsWrittenAsCompactJsonInFieldOrder) {
  PlayerData record;
  record.firstOpen = true;
  record.openCount = 3;
  record.segmantation = "a\"b";
  record.gold = 250;
  record.vibrateOn = true;
  record.version = "1.0.0";
  record.level = 14;
  record.unlockedItems = {"Apple", "Fig"};
  record.buildingIndex = 2;
  record.key = 2;
  record.musicMuted = true;
  record.lastJackpotTime = "06/03/2024 09:00:00";
  // The whole text is spelled out to pin field order, the absence of spaces and the escaped quote.
  // The odd key spellings are part of the format: renaming one would stop existing saves from
  // filling that field.
  EXPECT_EQ(PlayerDataFile::Serialize(record),
            R"({"firstOpen":true,"isTutorialCompleted":false,"openCount":3,"attemptCount":0,"ringPassCount":0,)"
            R"("smashedRingCount":0,"highScore":0,"gameOverCount":0,"segmantation":"a\"b","gold":250,)"
            R"("vibrateOn":true,"dayModeOn":false,"version":"1.0.0","level":14,"rated":false,)"
            R"("unlockedItems":["Apple","Fig"],"buildingIndex":2,"buildinColorIndex":0,"key":2,"loopCount":0,)"
            R"("matchLevel":0,"hasConsent":false,"sfxMuted":false,"musicMuted":true,)"
            R"("lastJackpotTime":"06/03/2024 09:00:00"})");
  std::string error;
  // Parsing the written text must give back an equal record, so a field that is written but not
  // read shows up here.
  EXPECT_EQ(PlayerDataFile::Parse(PlayerDataFile::Serialize(record), "save", &error), record) << error;
}

TEST_F(PlayerRecordTest, FirstLaunchCopiesTheDefaultSeedsTheItemsAndMarksTheUser) {
  engine::LogCapture log;
  DataManager* data = StartDataManager();
  EXPECT_TRUE(log.Contains("File is not Exist"));
  EXPECT_TRUE(log.Contains("New User"));
  EXPECT_TRUE(data->GetFirstOpen());
  EXPECT_EQ(data->GetOpenCount(), 1);
  EXPECT_EQ(data->GetLevel(), 1);
  EXPECT_EQ(data->GetAllUnlockedItems(), DataManager::SeededItems());
  EXPECT_EQ(data->GetVersion(), "1.0.0");
  EXPECT_EQ(data->GetStatus(), DataManager::Status::ready);
  // The count and the seeded items must be in the file as well as in memory, or the next launch
  // would not find them.
  EXPECT_EQ(SaveText(), PlayerDataFile::Serialize(data->playerData));
}

TEST_F(PlayerRecordTest, SecondLaunchCountsItAndPlacesTheBuildingByLevel) {
  // The level is set in the first run, and the second manager can learn it only from the save. The
  // building values of 24 and 2 expected below come from level 123.
  StartDataManager()->SetLevel(123);
  Restart();
  engine::LogCapture log;
  DataManager* data = StartDataManager();
  EXPECT_TRUE(log.Contains("File Exists"));
  EXPECT_TRUE(log.Contains("Returning User"));
  EXPECT_EQ(data->GetOpenCount(), 2);
  EXPECT_EQ(data->GetBuildingIndex(), 24);
  EXPECT_EQ(data->GetBuildingColorIndex(), 2);
}

TEST_F(PlayerRecordTest, AnUnlockedItemIsOnDiskAtOnceAndOnlyOnce) {
  DataManager* data = StartDataManager();
  engine::LogCapture log;
  data->AddItemsToUnlockedItems("Watermelon");
  data->AddItemsToUnlockedItems("Watermelon");
  // The second add finds the item already there and logs nothing, so two calls leave one line.
  EXPECT_EQ(log.Lines().size(), 1u);
  std::string error;
  // Reads the file back instead of asking the manager, since the item must be saved without a
  // further call.
  auto saved = PlayerDataFile::Parse(SaveText(), "save", &error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(std::count(saved->unlockedItems.begin(), saved->unlockedItems.end(), "Watermelon"), 1);
}

TEST_F(PlayerRecordTest, KeyCountIsStoredNotAddedAndGoldWaitsWhenAskedTo) {
  DataManager* data = StartDataManager();
  // AddKey replaces the count: 2 and then 5 leaves 5, not 7.
  data->AddKey(2);
  data->AddKey(5);
  EXPECT_EQ(data->GetKeyCount(), 5);
  // With false the new amount stays in memory and the file still says 0. The next call with true
  // writes 60, so 40 never reaches the disk.
  data->SetGold(40, false);
  EXPECT_NE(SaveText().find("\"gold\":0"), std::string::npos);
  data->SetGold(60, true);
  EXPECT_NE(SaveText().find("\"gold\":60"), std::string::npos);
}

TEST_F(PlayerRecordTest, LoopCountIsLevelOverSubGames) {
  DataManager* data = StartDataManager();
  // Integer division drops the remainder: level 27 over 13 sub games is 2 full loops. A count of 0
  // has to give 0 instead of a division by zero.
  data->playerData.level = 27;
  DataManager::subGameCount = [] { return 13; };
  EXPECT_EQ(data->GetLoopCount(), 2);
  DataManager::subGameCount = [] { return 0; };
  EXPECT_EQ(data->GetLoopCount(), 0);
  // The hook is static and outlives this test, so it is cleared for the tests that follow.
  DataManager::subGameCount = nullptr;
}

// A save the game cannot use is kept aside untouched and the player starts from the default.
TEST_F(PlayerRecordTest, UnusableSaveIsKeptAsideAndTheGameStartsFromTheDefault) {
  // The cases fail at different stages: some are not complete JSON, one is valid JSON but no
  // object, and others hold a wrong type in a field or in a list. The very deep nesting must be
  // refused without exhausting the stack.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut off mid-write", R"({"firstOpen":true,"gold":90)"},
      {"not JSON", "\x01\x02garbage"},
      {"empty", ""},
      {"nested past any record", std::string(100000, '[') + std::string(100000, ']')},
      {"not an object", "[1,2,3]"},
      {"wrong type", R"({"firstOpen":true,"gold":"lots","level":9})"},
      {"wrong list item", R"({"firstOpen":true,"unlockedItems":["Apple",7]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Files set aside by the previous case are removed first, so that the count of one below
    // belongs to this case.
    for (const auto& old : KeptAside(DataFile(""))) std::filesystem::remove(old);
    WriteText(DataFile("playerData.json"), c.text);
    Restart();
    engine::LogCapture log;
    DataManager* data = StartDataManager();
    const auto aside = KeptAside(DataFile(""));
    ASSERT_EQ(aside.size(), 1u);
    // Compares the bytes with the input, since the file must not be repaired or rewritten when it
    // is moved away.
    EXPECT_EQ(engine::ReadFile(aside[0]), c.text);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("New User"));
    EXPECT_EQ(data->GetLevel(), 1);
    EXPECT_EQ(data->GetGold(), 0);
    EXPECT_EQ(SaveText(), PlayerDataFile::Serialize(data->playerData));
  }
}

TEST_F(PlayerRecordTest, UnusableDefaultRecordFallsBackToBuiltInValues) {
  // A private assets folder lets the test break the default record without touching the shared
  // one.
  DataFolder assets{"assets"};
  std::filesystem::copy_file(engine::DataFolders::ReadOnly() / "Application.json", assets.path() / "Application.json");
  UseAssets(assets.path());
  for (const char* text : {"{not json", R"({"level":"one"})"}) {
    SCOPED_TRACE(text);
    WriteText(assets.path() / "playerData.json", text);
    // Without a save the manager has to turn to the default record, which is the broken one here.
    std::filesystem::remove(DataFile("playerData.json"));
    Restart();
    DataManager* data = StartDataManager();
    EXPECT_EQ(data->GetLevel(), 1);
    EXPECT_TRUE(data->GetFirstOpen());
    // The 18 items come from the code's own list, as neither text supplies any.
    EXPECT_EQ(data->GetAllUnlockedItems().size(), 18u);
    EXPECT_EQ(engine::ReadFile(assets.path() / "playerData.json"), text) << "the shipped file is left alone";
    EXPECT_EQ(SaveText(), PlayerDataFile::Serialize(data->playerData));
  }
}

}  // namespace
}  // namespace core_test
