#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/character_creation_seam.h"
#include "core/game_screens.h"
#include "core/meta/meta_game_config.h"
#include "core/singleton.h"
#include "core/sub_games_list.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/method_table.h"
#include "engine/core/callback_list.h"
#include "engine/core/object.h"

namespace Pelko::Runtime {

class VibrationHandler;

// Turns the saved level number into a playable sub-game, receives its win or loss, records
// progress and takes the player into and out of the meta store.
class GameManager : public Singleton<GameManager> {
 public:
  enum class GameState { play = 0, pause = 1 };
  friend engine::EnumNames ReflectEnumNames(GameState) {
    static constexpr engine::EnumName names[] = {{0, "play"}, {1, "pause"}};
    return names;
  }

  static constexpr int kStoreSceneIndex = 3;
  static constexpr int kGameSceneIndex = 2;
  static constexpr float kWinWaitSeconds = 2;
  static constexpr int kReviewAfterWinAbove = 4;
  static constexpr int kReviewOnLossAt = 5;
  static constexpr const char* kCharacterCreatedKey = "CharacterCreated";
  static constexpr int kCharacterCreationUnlockLevel = 0;

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);
  void Awake() override;
  void Update() override;

  virtual void Init();
  void OnStart();
  void SetNextLevel(int level);
  void SetMiniGame(int level);
  void StartGame();
  void Win();
  void GameOver();
  void CheckSecondChance();
  void OnClickMetaStore();
  void OnClickCloseMetaStore();
  void PlayPrev();
  void ShowingInter();
  void ShowingReward();
  void ShowingAd();

  Pelko::Data::SubGamesList subgames;
  engine::Ref<VibrationHandler> vibrationHandler;
  std::vector<engine::Ref<engine::GameObject>> disableOnMetaStore;
  std::shared_ptr<const metastore::MetaGameConfig> metaGameConfig;
  CharacterCreationConfig characterCreationConfig;
  GameState gameState = GameState::pause;
  // The panels, reached through the panel system's side of the seam.
  engine::Ref<IGameScreens> screens;

  // Each level the game manager is told has ended, won (true) or lost; tests check each play
  // ends once.
  static inline engine::CallbackList<int, bool> onLevelEnded;

 private:
  engine::Routine WinRoutine();
  void LoadCharacterCreation();
  // Asks for the review prompt; then runs once it has gone, or at once when none shows.
  void AskForReview(std::function<void()> then);
  void ApplyLaunchLevel();
  int SavedLevel() const;
  void DebugKeys();

  engine::Ref<engine::GameObject> characterCreation_;
  // --level applies to the run's first level only; later levels follow the record.
  bool launchLevelApplied_ = false;
};

}  // namespace Pelko::Runtime
