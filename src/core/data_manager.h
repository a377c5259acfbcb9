#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/player_data.h"
#include "core/singleton.h"

namespace Pelko::Runtime {

// Owns the saved player record: reads "playerData.json" from the data folder when created (first
// copying the default record that ships in assets/), counts launches, seeds the unlocked items
// and writes the whole file after almost every change.
class DataManager : public Singleton<DataManager> {
 public:
  static constexpr const char* originName = "playerData.json";
  // The names every player starts with.
  static const std::vector<std::string>& SeededItems();
  // The number of sub-games in the played list, for GetLoopCount; GameManager provides it.
  static inline std::function<int()> subGameCount;


  void Awake() override;
  // Waits for the record, then counts the launch; ignores its argument.
  engine::Routine WaitInit(std::function<void()> initAction) override;

  bool GetIsDone() const { return isReady; }
  bool GetFirstOpen() const { return playerData.firstOpen; }
  int GetOpenCount() const { return playerData.openCount; }
  bool GetVibrateOn() const { return playerData.vibrateOn; }
  bool IsSfxMuted() const { return playerData.sfxMuted; }
  bool IsMusicMuted() const { return playerData.musicMuted; }
  bool GetTutorialComplete() const { return playerData.isTutorialCompleted; }
  int GetHighScore() const { return playerData.highScore; }
  int GetSmashedRingCount() const { return playerData.smashedRingCount; }
  int GetRingPassCount() const { return playerData.ringPassCount; }
  int GetAttemptCount() const { return playerData.attemptCount; }
  int GetGameOverCount() const { return playerData.gameOverCount; }
  const std::string& GetSegmantation() const { return playerData.segmantation; }
  int GetGold() const { return playerData.gold; }
  bool GetDayMode() const { return playerData.dayModeOn; }
  const std::string& GetVersion() const { return playerData.version; }
  int GetLevel() const { return playerData.level; }
  int GetBuildingIndex() const { return playerData.buildingIndex; }
  int GetBuildingColorIndex() const { return playerData.buildinColorIndex; }
  bool GetIsRated() const { return playerData.rated; }
  const std::string& GetLastJackpotUsedTime() const { return playerData.lastJackpotTime; }
  std::vector<std::string>& GetAllUnlockedItems() { return playerData.unlockedItems; }
  int GetKeyCount() const { return playerData.key; }
  int GetMatch3Level() const { return playerData.matchLevel; }
  bool GetUserConsent() const { return playerData.hasConsent; }

  // Each setter stores the value and writes the file at once.
  void SetVibrateOn(bool value);
  void SetSfxMuteState(bool value);
  void SetMusicMuteState(bool value);
  void SetTutorialComplete(bool value);
  void SetHighScore(int value);
  void SetSmashedRingCount(int value);
  void SetRowPassCount(int value);
  void SetAttemptCount(int value);
  void SetGameOverCount(int value);
  void SetSegmantation(const std::string& value);
  void SetDayMode(bool value);
  void SetVersion(const std::string& value);
  void SetLevel(int value);
  void SetBuildingIndex(int value);
  void SetBuildingColorIndex(int value);
  void SetIsRated(bool value);
  void SetLastJackpotUsedTime(const std::string& value);
  // Stores count as the new total.
  void AddKey(int count);
  void SetMatch3Level(int value);
  void SetUserConsent(bool value);
  // Writes only when saveToFile: the store's continuous paying saves when the store closes.
  void SetGold(int value, bool saveToFile);
  // Appends a new name and writes the file, so an item won just before the app dies is kept.
  void AddItemsToUnlockedItems(const std::string& id);
  // level / number of sub-games (0 without any); stored in the record, not written.
  int GetLoopCount();

  // Writes the record now.
  void SaveData();
  // Reads the record again (from the save, else the default).
  void LoadGameData();

  PlayerData playerData;
  std::filesystem::path filePath;
  std::filesystem::path sourcePath;
  bool isReady = false;
  std::string result;  // the last text read from the default record

 private:
  void SetOpenCount();
  void SetFirstOpen();
  void SeedUnlockedItems();
  // The save when it reads, else the default record (kept as the new save), else built-in values.
  void Load();
  bool LoadSave();
  void LoadDefault();
  void Write();
};

}  // namespace Pelko::Runtime
