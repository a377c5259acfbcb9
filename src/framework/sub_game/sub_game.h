#pragma once

#include <functional>
#include <string>

#include "core/colors.h"
#include "core/haptic_preset.h"
#include "core/level_list.h"
#include "core/sub_game_seam.h"
#include "engine/assets/field_visitor.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "framework/sub_game/runtime_level.h"

namespace Pelko::UI {
class SubGamePanel;
}

namespace Pelko::Runtime {

// Base of the thirteen mini-games: picks and spawns the level for the level number it is given,
// holds the play/pause state and reports the end of a play to the game manager.
//
// Each play ends exactly once: the first of Win, GameOver and CheckContinue ends it;
// CheckContinue pauses it for the second chance, after which exactly one Continue or GameOver is
// taken. Later calls are logged and ignored, so a mini-game calling them from several places
// (contacts, timers, tweens) cannot win twice.
class SubGame : public ISubGame {
 public:
  enum class State { pause = 0, play = 1 };
  friend engine::EnumNames ReflectEnumNames(State) {
    static constexpr engine::EnumName names[] = {{0, "pause"}, {1, "play"}};
    return names;
  }

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  static SubGame* current();

  void OnInit(int subGameLevel, int subGameCount) override;
  virtual void ActivateSoundLoop() {}
  void OnStart() override;
  void Win() override;
  void GameOver() override;
  virtual void CheckContinue();
  void Continue() override;
  virtual void OnEnd();
  virtual void LoadLevel(int level, int subGameCount);
  virtual void SpawnLevel();

  void Hide() override;
  void Show() override;
  void ReviveRewardedFailed() { GameOver(); }
  void ClearPreviousLevel();
  void Log(const std::string& message) const;
  // Through the game manager's handler, which honours the player's setting.
  void Haptic(HapticPreset preset) const;

  // Whether the current play has ended (or waits on its second chance): ends are then ignored.
  bool playEnded() const { return phase_ != Phase::playing; }

  bool playOnAwake = false;
  int spawnIndex = 1;
  float delay = 0;
  int loopCount = 0;
  int loopCountToCloseGameOver = 0;
  bool gotKey = false;
  bool hasContinue = false;
  State state = State::pause;
  engine::Ref<engine::VirtualCamera> subGameCamera;
  engine::Ref<Pelko::UI::SubGamePanel> subGamePanel;
  Pelko::Data::Colors colors;
  Pelko::Data::LevelList levels;
  std::function<void()> onStart;
  bool showRuntime = false;
  RuntimeLevel runtimeLevel;

  // Test hooks: every accepted start and end of a play, in order, for every sub-game.
  static inline engine::CallbackList<SubGame&> onPlayStarted;
  static inline engine::CallbackList<SubGame&> onPlayEnded;

 private:
  enum class Phase { ready, playing, secondChance, ended };
  // Takes the end of a play once; false (logged) when the play is not on.
  bool TakeEnd(const char* what, bool fromSecondChance);
  void BeginPlay();
  engine::Routine ReloadGameAsnyc();
  void RequestServices();

  Phase phase_ = Phase::ready;
};

}  // namespace Pelko::Runtime
