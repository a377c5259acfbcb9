/*
 * Runs the slot machine screen: opening fills the reels and lights the cabinet, a spin draws one
 * symbol and sets the reels stepping, and closing clears the reels and the loop sound. A spin
 * enters through TurnIt, which stores the time of the free spin, or through the rewarded ad's
 * callback, and both meet in TurnJackPot. From there the reels run themselves and count their
 * stops in completedSlotCounter; the last one ends the loop and pays. Meanwhile each fixed step
 * reads the stored time to choose between the free and the ad button.
 */
#include "framework/jackpot/jackpot_panel.h"

#include "core/ads_helper.h"
#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/tween/tweens.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/single_chest_panel.h"

namespace Pelko::UI {

using Pelko::Runtime::AudioManager;
using Pelko::Runtime::DataManager;

namespace panel_parts {

// One shift per reel, each reel a different one; drawn at every opening.
constexpr int kShiftTables[3][3] = {{0, 2, 1}, {0, 1, 2}, {2, 0, 1}};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace panel_parts

void JackpotPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("turnButton", turnButton);
  v.Field("watchToTurnButton", watchToTurnButton);
  v.Field("restTimeText", restTimeText);
  v.Field("coinSpawnPos", coinSpawnPos);
  v.Field("imagesPref", imagesPref);
  v.Field("slots", slots);
  v.Field("turnCount", turnCount);
  v.Field("switchButton", switchButton);
  v.Field("jackpotScene", jackpotScene);
  v.Field("lottery", lottery);
}

// The scene binds its buttons to these.
void JackpotPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnCloseButtonPress", &JackpotPanel::OnCloseButtonPress);
  m.Add("TurnIt", &JackpotPanel::TurnIt);
  m.Add("TurnItWithReward", &JackpotPanel::TurnItWithReward);
}

void JackpotPanel::Open() {
  UIPanel::Open();
  // Must come before the reels are set up, because JackpotInit copies each reel's shift from
  // localShiftValues.
  ShuffleShifts();
  for (const auto& slot : slots) {
    if (!slot) continue;
    slot->ResetJackpot();
    slot->JackpotInit();
  }
  panel_parts::SetShown(jackpotScene, true);
  if (lottery) lottery->Run();
  // Neither button counts as shown, so the first refresh shows the one that applies now.
  currentButton = {};
  RefreshButtons();
}

void JackpotPanel::Close() {
  for (const auto& slot : slots)
    if (slot) slot->ResetJackpot();
  // Closed mid-spin no reel reaches its stop, which is what ends the loop otherwise.
  StopSpinLoop();
  panel_parts::SetShown(jackpotScene, false);
  UIPanel::Close();
}

void JackpotPanel::OnCloseButtonPress() {
  if (MenuManager* menus = MenuManager::Instance()) menus->ClosePanel<JackpotPanel>();
}

// Copies one whole row of the table. Row 2, for example, gives the reels the shifts 2, 0 and 1,
// and they stay in force for every spin until the next opening.
void JackpotPanel::ShuffleShifts() {
  const int* table = panel_parts::kShiftTables[engine::Random::Range(0, 3)];
  localShiftValues.assign(table, table + 3);
}

void JackpotPanel::TurnIt() {
  usingDate = JackpotSpinTime::Format(engine::Clock::Current().UtcNow());
  // Once this time is stored, the next refresh finds a countdown running and swaps in the ad
  // button.
  if (DataManager* data = DataManager::Instance()) data->SetLastJackpotUsedTime(usingDate);
  TurnJackPot();
}

void JackpotPanel::TurnItWithReward() {
  // The ad may end after the panel is gone, so the callback holds a Ref and tests it before
  // spinning.
  engine::Ref<JackpotPanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kRewardedPlacement,
      [self] {
        if (self) self->TurnJackPot();
      },
      {});
}

void JackpotPanel::TurnJackPot() {
  if (imagesPref.empty()) {
    engine::Log::Warn("JackpotPanel: no symbols to spin");
    return;
  }
  // One draw serves all reels: each works out its own stop from randomItem, so it must not change
  // while they turn.
  randomItem = engine::Random::Range(0, static_cast<int>(imagesPref.size()));
  engine::Tweens::Restart(std::string(kSpinAnimationId));
  if (AudioManager* audio = AudioManager::Instance(); audio && !audio->IsLoopPlaying(kSpinLoop)) audio->PlayLoop(kSpinLoop);
  if (lottery) lottery->Run();
  for (const auto& slot : slots) {
    if (!slot) continue;
    // The reset empties the reel and zeroes the shared stop count, the init builds fresh images,
    // and only then is there something for TurnIt to move.
    slot->ResetJackpot();
    slot->JackpotInit();
    slot->TurnIt();
  }
}

void JackpotPanel::SwitchButton(const std::string& which) {
  // While this flag is set, both buttons keep the state they have.
  if (switchButton) return;
  if (which == "Rewarded") {
    panel_parts::SetShown(turnButton, false);
    panel_parts::SetShown(watchToTurnButton, true);
  } else if (which == "Normal") {
    panel_parts::SetShown(turnButton, true);
    panel_parts::SetShown(watchToTurnButton, false);
  }
}

// Also gives nothing while the data manager is absent or not done, or when the stored text cannot
// be read; RefreshButtons then chooses the free button.
std::optional<RestTime> JackpotPanel::RestTimeCalculator() const {
  const DataManager* data = DataManager::Instance();
  if (!data || !data->GetIsDone()) return std::nullopt;
  const engine::Clock& clock = engine::Clock::Current();
  const std::optional<engine::TimePoint> last = JackpotSpinTime::Read(data->GetLastJackpotUsedTime(), clock);
  if (!last || JackpotSpinTime::FreeSpinDue(*last, clock.UtcNow())) return std::nullopt;
  return JackpotSpinTime::Rest(*last, clock.UtcNow());
}

void JackpotPanel::FixedUpdate() { RefreshButtons(); }

void JackpotPanel::RefreshButtons() {
  if (const std::optional<RestTime> rest = RestTimeCalculator()) {
    // currentButton remembers the last choice, so the objects are switched only on a change
    // although this runs every fixed step. The countdown text is renewed each time.
    if (currentButton != watchToTurnButton) {
      currentButton = watchToTurnButton;
      SwitchButton("Rewarded");
    }
    if (restTimeText) restTimeText->text = rest->text;
  } else if (currentButton != turnButton) {
    currentButton = turnButton;
    SwitchButton("Normal");
  }
}

// An index out of range or an empty template gives an empty name.
std::string JackpotPanel::SymbolName(int i) const {
  if (i < 0 || i >= static_cast<int>(imagesPref.size()) || !imagesPref[static_cast<size_t>(i)]) return {};
  return imagesPref[static_cast<size_t>(i)]->name();
}

void JackpotPanel::OpenChestSoon() {
  engine::Tweens::DelayedCall(*this, kChestDelaySeconds, [] {
    // The menu manager is looked up when the delay ends, so nothing from this call has to outlive
    // it.
    if (MenuManager* menus = MenuManager::Instance()) menus->SwitchPanel<SingleChestPanel>();
  });
}

void JackpotPanel::StopSpinLoop() const {
  if (AudioManager* audio = AudioManager::Instance(); audio && audio->IsLoopPlaying(kSpinLoop)) audio->StopLoop(kSpinLoop);
}

}  // namespace Pelko::UI
