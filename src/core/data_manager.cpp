/*
 * Keeps the player record in memory and mirrors it to a JSON file. Awake loads it from the save,
 * then the shipped default, then built-in values, so a record exists whichever source fails.
 * WaitInit later waits for isReady, counts the launch and reports the ready status. Most changes
 * go through setters that replace one field and rewrite the whole file through Write; GetLoopCount
 * and an unsaved SetGold change memory only, and their values reach the disk with the next write.
 */
#include "core/data_manager.h"

#include <algorithm>

#include "core/player_data_file.h"
#include "engine/platform/application_info.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"

namespace Pelko::Runtime {

const std::vector<std::string>& DataManager::SeededItems() {
  static const std::vector<std::string> items = {
      "Agua Pura",   "Apple",      "Banana Bunch",  "Bread Round",   "Corn",            "Yogurt Muesli",
      "Pumpkin",     "Coffe Mocha", "Black Grapes", "Meat Large",    "Pear",            "Peach",
      "Fig",         "Cola Can",   "Lime Soda Can", "Orange Soda Can", "Coffee Latte", "Munch Bar"};
  return items;
}

void DataManager::Awake() {
  Singleton::Awake();
  // A duplicate stops here, so only the registered instance reads or creates the save file.
  if (Instance() != this) return;
  Load();
}

void DataManager::LoadGameData() { Load(); }

void DataManager::Load() {
  // Lowered during a reload as well, since LoadGameData comes through here too and WaitInit polls
  // this flag.
  isReady = false;
  filePath = engine::DataFolders::Persistent() / originName;
  sourcePath = engine::DataFolders::ReadOnly() / originName;
  if (!LoadSave()) LoadDefault();
  isReady = true;
}

// A save that cannot be read or holds wrong types is renamed aside, never overwritten.
bool DataManager::LoadSave() {
  std::error_code ec;
  if (!std::filesystem::exists(filePath, ec)) {
    Log("File is not Exist");
    return false;
  }
  Log("File Exists");
  std::string error;
  const std::optional<std::string> text = engine::ReadFile(filePath, &error);
  if (text) {
    // The parsed record replaces playerData only on success, so a failed parse leaves the member
    // untouched for LoadDefault to fill.
    if (auto record = PlayerDataFile::Parse(*text, filePath.string(), &error)) {
      playerData = std::move(*record);
      return true;
    }
  } else {
    error = filePath.string() + ": cannot be read: " + error;
  }
  // Moving the bad file away must come before LoadDefault, which writes a new save to the same
  // path.
  const std::filesystem::path aside = PlayerDataFile::KeepAside(filePath);
  const std::string kept = aside.empty() ? "" : "; kept as " + aside.string();
  engine::Log::Error("DataManager: " + error + kept + ", starting from the default record");
  return false;
}

void DataManager::LoadDefault() {
  std::string error;
  std::optional<std::string> text = engine::ReadFile(sourcePath, &error);
  std::optional<PlayerData> record;
  if (text) {
    // Kept before parsing, so the text is there even when it turns out not to parse.
    result = *text;
    record = PlayerDataFile::Parse(*text, sourcePath.string(), &error);
  } else {
    error = sourcePath.string() + ": cannot be read: " + error;
  }
  if (record) {
    playerData = std::move(*record);
    // The default's own text is copied, not a serialized form of the record. A failed write is
    // only logged: the game goes on with the record in memory.
    if (engine::WriteResult written = engine::AtomicFile::Write(filePath, *text); !written)
      engine::Log::Error("DataManager: cannot write " + filePath.string() + ": " + written.error);
    return;
  }
  engine::Log::Error("DataManager: the default record " + error + "; starting from built-in values");
  // Last resort when the shipped record is absent or does not parse; writing it at once gives the
  // next launch a save to read.
  playerData = PlayerDataFile::BuiltInDefault();
  Write();
}

void DataManager::Write() {
  if (engine::WriteResult written = engine::AtomicFile::Write(filePath, PlayerDataFile::Serialize(playerData));
      !written)
    engine::Log::Error("DataManager: cannot write " + filePath.string() + ": " + written.error);
}

void DataManager::SaveData() { Write(); }

engine::Routine DataManager::WaitInit(std::function<void()>) {
  co_await engine::WaitForSeconds(0.1);
  while (!isReady) {
    Log("Waiting....! Data Manager is loading");
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(0.05);
  // firstOpen is true once the player has opened the game before: SetFirstOpen sets it on the
  // first launch, so true means a returning user here.
  if (playerData.firstOpen) {
    Log("Returning User");
    SetOpenCount();
  } else {
    Log("New User");
    SetFirstOpen();
  }
  // A returning player usually runs the same version: no second synced write on the way in.
  if (const std::string version = engine::ApplicationInfo::version(); version != playerData.version) SetVersion(version);
  // Refreshes loopCount from the level; the returned value is not needed.
  GetLoopCount();
  // The status is set before the last wait, so others can see ready while this routine is still
  // running.
  SetStatus(Status::ready);
  co_await engine::WaitForSeconds(kReadyTailSeconds);
}

void DataManager::SetOpenCount() {
  playerData.openCount += 1;
  SeedUnlockedItems();
  // Integer division: level 120 gives building 24 and colour 2, level 49 gives 9 and 0. Saved
  // indexes are overwritten on each returning launch.
  playerData.buildingIndex = playerData.level / 5;
  playerData.buildinColorIndex = playerData.level / 50;
  Write();
}

void DataManager::SetFirstOpen() {
  playerData.firstOpen = true;
  playerData.openCount += 1;
  SeedUnlockedItems();
  Write();
}

void DataManager::SeedUnlockedItems() {
  // Only an empty list is seeded, so items won earlier are never replaced.
  if (playerData.unlockedItems.empty()) playerData.unlockedItems = SeededItems();
}

void DataManager::AddItemsToUnlockedItems(const std::string& id) {
  auto& items = playerData.unlockedItems;
  // A name already in the list returns before the write, so repeated calls cost no file access.
  if (std::find(items.begin(), items.end(), id) != items.end()) return;
  items.push_back(id);
  Log("New Item Added : " + id);
  Write();
}

int DataManager::GetLoopCount() {
  const int count = subGameCount ? subGameCount() : 0;
  // With 10 sub-games, level 25 gives loop 2. A missing callback or a count of 0 gives 0 and
  // avoids dividing by zero.
  playerData.loopCount = count > 0 ? playerData.level / count : 0;
  return playerData.loopCount;
}

void DataManager::SetGold(int value, bool saveToFile) {
  playerData.gold = value;
  if (saveToFile) Write();
}

void DataManager::AddKey(int count) {
  playerData.key = count;
  Write();
}

// Defines a setter that stores its value and writes the file, even when the value is unchanged.
// Type may be a const reference, as for the strings.
#define PELKO_SETTER(Name, Type, Field) \
  void DataManager::Name(Type value) {  \
    playerData.Field = value;           \
    Write();                            \
  }
PELKO_SETTER(SetVibrateOn, bool, vibrateOn)
PELKO_SETTER(SetSfxMuteState, bool, sfxMuted)
PELKO_SETTER(SetMusicMuteState, bool, musicMuted)
PELKO_SETTER(SetTutorialComplete, bool, isTutorialCompleted)
PELKO_SETTER(SetHighScore, int, highScore)
PELKO_SETTER(SetSmashedRingCount, int, smashedRingCount)
PELKO_SETTER(SetRowPassCount, int, ringPassCount)
PELKO_SETTER(SetAttemptCount, int, attemptCount)
PELKO_SETTER(SetGameOverCount, int, gameOverCount)
PELKO_SETTER(SetSegmantation, const std::string&, segmantation)
PELKO_SETTER(SetDayMode, bool, dayModeOn)
PELKO_SETTER(SetVersion, const std::string&, version)
PELKO_SETTER(SetLevel, int, level)
PELKO_SETTER(SetBuildingIndex, int, buildingIndex)
PELKO_SETTER(SetBuildingColorIndex, int, buildinColorIndex)
PELKO_SETTER(SetIsRated, bool, rated)
PELKO_SETTER(SetLastJackpotUsedTime, const std::string&, lastJackpotTime)
PELKO_SETTER(SetMatch3Level, int, matchLevel)
PELKO_SETTER(SetUserConsent, bool, hasConsent)
#undef PELKO_SETTER

}  // namespace Pelko::Runtime
