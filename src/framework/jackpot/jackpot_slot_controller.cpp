/*
 * Moves one reel and pays the prize when the last reel stops. JackpotInit takes the reel's shift
 * from the panel and builds the column of images; TurnIt then tweens every image down one row, and
 * Arrive wraps the lowest one to the top and starts the next step or stops. The order of calls is
 * ResetJackpot, JackpotInit, TurnIt. The reels share the panel's randomItem and
 * completedSlotCounter, through which they agree on the symbol and find out which of them is last.
 */
#include "framework/jackpot/jackpot_slot_controller.h"

#include <string>

#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_burst.h"
#include "framework/jackpot/jackpot_panel.h"
#include "framework/jackpot/jackpot_prize.h"
#include "framework/ui/haptic.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"

namespace Pelko::UI {

using Pelko::Runtime::AudioManager;
using Pelko::Runtime::DataManager;

namespace reel_steps {

// Steps land on multiples of the step; this absorbs the rounding of the tweens.
constexpr float kRowTolerance = 0.01f;

float LocalY(const engine::GameObject& image) { return image.transform().localPosition().y; }

void SetLocalY(engine::GameObject& image, float y) {
  engine::Vector3 p = image.transform().localPosition();
  p.y = y;
  image.transform().SetLocalPosition(p);
}

void PlaySfx(const std::string& name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name);
}

}  // namespace reel_steps

void JackpotSlotController::Reflect(engine::FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("index", index);
  v.Field("itemHolder", itemHolder);
}

void JackpotSlotController::JackpotInit() {
  if (!panel || !itemHolder) return;
  // The holder's name picks the reel's place in the shift list: slot_2_content takes
  // localShiftValues[1]. With a name outside the list the reel keeps the shift it had.
  for (size_t i = 0; i < std::size(kHolderNames); ++i)
    if (itemHolder->name() == kHolderNames[i] && i < panel->localShiftValues.size())
      localShiftValue = panel->localShiftValues[i];
  CreateImages();
}

// Appends to myImages, so the reel must have been reset first; leftover images would make the
// count differ from the number of symbols and end the setup early.
void JackpotSlotController::CreateImages() {
  const std::vector<engine::Ref<engine::GameObject>>& symbols = panel->imagesPref;
  const size_t n = symbols.size();
  for (const auto& symbol : symbols) {
    if (!symbol) continue;
    img = engine::Instantiate(*symbol, &itemHolder->transform());
    img->SetActive(true);
    img->transform().SetLocalPosition({0, 0, 0});
    myImages.push_back(img);
  }
  if (myImages.size() != n) {
    engine::Log::Warn("JackpotSlotController on " + gameObject().name() + ": a symbol template is missing");
    return;
  }
  const auto* first = n ? myImages[0]->GetComponent<engine::RectTransform>() : nullptr;
  // A symbol 100 units high gives steps of 120, which leaves a gap of 20 between images.
  stepAmount = first ? kStepPerSymbolHeight * first->size().y : 0;
  tempImages.resize(n);
  for (size_t i = 0; i < n; ++i) {
    tempImages[i] = myImages[(i + static_cast<size_t>(localShiftValue)) % n];
    // Rows run from -1 to n - 2. With four symbols and shift 1, the column from the bottom up is
    // symbols 1, 2, 3, 0 at rows -1, 0, 1, 2.
    reel_steps::SetLocalY(*tempImages[i], stepAmount * (static_cast<float>(i) - 1));
  }
}

void JackpotSlotController::TurnIt() {
  turning_ = true;
  engine::Ref<JackpotSlotController> self(this);
  for (size_t i = 0; i < tempImages.size(); ++i) {
    if (!tempImages[i]) continue;
    engine::Transform& t = tempImages[i]->transform();
    // The target is taken from the present height, so images must have been wrapped before the
    // next step begins.
    engine::Tweens::LocalMoveY(t, t.localPosition().y - stepAmount, kStepSeconds)
        .SetEase(engine::Ease::Flash)
        .OnComplete([self, i] {
          if (self) self->Arrive(i);
        });
  }
}

// The spin-up takes index × turnCount × n + 1 steps, and the stopping phase takes this target plus
// one more. With four symbols, index 1, one turn, shift 1 and symbol 2, the target is 6 and the
// total 5 + 7 = 12 steps, three whole turns, so symbol 2 ends at row 0 where it began. With shift
// 0 it begins at row 1, and 13 steps bring it to row 0 as well.
int JackpotSlotController::StopTarget() const {
  return panel->randomItem + static_cast<int>(tempImages.size()) - localShiftValue + 1;
}

void JackpotSlotController::Arrive(size_t image) {
  if (image >= tempImages.size() || !tempImages[image] || !panel) return;
  const int n = static_cast<int>(tempImages.size());
  engine::GameObject& arrived = *tempImages[image];
  // An image that reaches row -2 goes to row n - 2, just above the highest remaining one. Setting
  // the exact height also drops the rounding it gathered on the way down.
  if (reel_steps::LocalY(arrived) <= -2 * stepAmount + reel_steps::kRowTolerance * stepAmount)
    reel_steps::SetLocalY(arrived, stepAmount * static_cast<float>(n - 2));
  // Only the last image's arrival counts the step, so the counters rise once per row and not once
  // per image.
  if (image + 1 != tempImages.size()) return;
  if (counter <= index * panel->turnCount * n) {
    ++counter;
    TurnIt();
  } else if (local_counter == StopTarget()) {
    Stop();
  } else {
    ++local_counter;
    TurnIt();
  }
}

// Played here, once per reel: every image arrives in the stopping step, and a sound each would
// stack into one loud clipped click.
void JackpotSlotController::Stop() {
  turning_ = false;
  reel_steps::PlaySfx(kStopSound);
  for (const auto& image : tempImages)
    if (image)
      engine::Tweens::ShakePosition(image->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                    true);
  // Reels that stop earlier leave here; the one that completes the count ends the loop sound and
  // pays once for the whole spin.
  if (++panel->completedSlotCounter < static_cast<int>(panel->slots.size())) return;
  panel->StopSpinLoop();
  engine::Log::Info("<color=white>[" + panel->gameObject().name() + "]</color> ---> Turning is over!");
  AwardPrize();
}

void JackpotSlotController::AwardPrize() {
  const std::string symbol = panel->SymbolName(panel->randomItem);
  const JackpotPrize* prize = JackpotPrize::For(symbol);
  if (!prize) return;
  reel_steps::PlaySfx(std::string(prize->sound));
  // The chest leaves before the money draw, since its table entry has no money range.
  if (prize->chest) {
    panel->OpenChestSoon();
    return;
  }
  GiveReward(prize->DrawMoney());
}

void JackpotSlotController::GiveReward(int money) {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  // Read before saving, because the counter needs the old balance to count up from. With 120 saved
  // and 30 won, it gets 120 and 30, and 150 is stored.
  const int saved = data->GetGold();
  if (MenuManager* menus = MenuManager::Instance())
    if (MoneyHolderPanel* counter = menus->GetPanel<MoneyHolderPanel>()) counter->AddMoneyUI(saved, money);
  data->SetGold(saved + money, true);
  if (panel && panel->coinSpawnPos)
    if (auto* burst = panel->coinSpawnPos->GetComponent<engine::UIParticleBurst>()) burst->Play();
  Haptic(Pelko::Runtime::HapticPreset::Success);
}

void JackpotSlotController::ResetJackpot() {
  for (const auto& image : myImages) {
    if (!image) continue;
    engine::Tweens::KillTarget(image->transform());
    // Hides the image within this call, whenever the destruction itself takes effect.
    image->SetActive(false);
    engine::Destroy(image.get());
  }
  myImages.clear();
  tempImages.clear();
  counter = 0;
  local_counter = 0;
  turning_ = false;
  // This count belongs to all reels, so resetting one reel clears the stops of the others too.
  if (panel) panel->completedSlotCounter = 0;
}

}  // namespace Pelko::UI
