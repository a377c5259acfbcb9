#pragma once

#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Pelko::Runtime {

// The one saved player record. Reflect lists the fields in declaration order, which is also the
// key order of the save file; fields missing from a file keep these zero values.
struct PlayerData {
  bool firstOpen = false;            // launched before; false marks a new user
  bool isTutorialCompleted = false;  // the in-game tutorial hand was dismissed
  int openCount = 0;                 // launches
  int attemptCount = 0;
  int ringPassCount = 0;
  int smashedRingCount = 0;
  int highScore = 0;
  int gameOverCount = 0;
  std::string segmantation;
  int gold = 0;                      // the player's money
  bool vibrateOn = false;            // haptics enabled
  bool dayModeOn = false;
  std::string version;               // app version of the latest launch
  int level = 0;                     // the next level to play
  bool rated = false;
  std::vector<std::string> unlockedItems;  // names of unlocked market items
  int buildingIndex = 0;             // overworld building
  int buildinColorIndex = 0;         // overworld building colour
  int key = 0;                       // keys collected in sub-games
  int loopCount = 0;                 // full rounds of the sub-game list behind the level
  int matchLevel = 0;
  bool hasConsent = false;
  bool sfxMuted = false;
  bool musicMuted = false;
  std::string lastJackpotTime;       // last free jackpot spin

  void Reflect(engine::FieldVisitor& v);
  bool operator==(const PlayerData&) const = default;
};

}  // namespace Pelko::Runtime
