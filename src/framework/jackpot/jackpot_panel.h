#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/jackpot/grid_lottery.h"
#include "framework/jackpot/jackpot_slot_controller.h"
#include "framework/jackpot/jackpot_spin_time.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// The three-reel slot machine over its 3D cabinet. One spin a day is free; in between, a spin
// costs a rewarded ad and the countdown shows when the free one comes back. All reels stop on the
// one symbol drawn for the spin, and that symbol's prize is paid.
class JackpotPanel : public UIPanel {
 public:
  static constexpr const char* kRewardedPlacement = "Jackpot_RW";
  static constexpr const char* kSpinLoop = "JackpotSpin";
  static constexpr const char* kSpinAnimationId = "SlotMachine_spin";
  static constexpr float kChestDelaySeconds = 0.5f;

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);
  void FixedUpdate() override;

  void Open() override;
  // Also when every panel closes (the chest prize switches panels): the cabinet goes with it.
  void Close() override;
  void OnCloseButtonPress();
  void TurnIt();
  void TurnItWithReward();
  void TurnJackPot();
  void SwitchButton(const std::string& which);
  // The countdown to the free spin; nothing while the free spin is there.
  std::optional<RestTime> RestTimeCalculator() const;
  static std::optional<TimeOfDay> TimeSplitter(const std::string& text) { return JackpotSpinTime::SplitOldForm(text); }

  // The name of symbol i, which decides its prize.
  std::string SymbolName(int i) const;
  // The chest prize: the single-chest panel takes over shortly after the reels stop.
  void OpenChestSoon();
  void StopSpinLoop() const;

  engine::Ref<engine::GameObject> turnButton;
  engine::Ref<engine::GameObject> watchToTurnButton;
  engine::Ref<engine::Text> restTimeText;
  engine::Ref<engine::GameObject> coinSpawnPos;  // where the coins of a money prize burst out
  std::vector<engine::Ref<engine::GameObject>> imagesPref;
  std::vector<engine::Ref<JackpotSlotController>> slots;
  int randomItem = 0;
  int turnCount = 1;
  std::vector<int> localShiftValues{0, 1, 2};
  int completedSlotCounter = 0;
  std::string usingDate;
  bool switchButton = false;
  engine::Ref<engine::GameObject> currentButton;
  engine::Ref<engine::GameObject> jackpotScene;
  engine::Ref<Pelko::Runtime::GridLottery> lottery;  // the cabinet's lights

 private:
  void ShuffleShifts();
  void RefreshButtons();
};

}  // namespace Pelko::UI
