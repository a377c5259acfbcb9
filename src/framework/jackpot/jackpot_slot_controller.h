#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"

namespace Pelko::UI {

class JackpotPanel;

// One reel of the slot machine: a column of one copy of every symbol that steps down one row at a
// time, spins up for `index` × turnCount whole turns and then stops on the panel's symbol. The
// stop target cancels the reel's shift, so every reel ends with that symbol in the same row, and
// reels with a higher index stop later.
class JackpotSlotController : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kStepPerSymbolHeight = 1.2f;
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeStrength = 20;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 50;
  static constexpr const char* kStopSound = "JackpotStop";
  static constexpr const char* kHolderNames[] = {"slot_1_content", "slot_2_content", "slot_3_content"};

  void Reflect(engine::FieldVisitor& v) override;

  void JackpotInit();
  void CreateImages();
  // One step of every image; the reel's last image decides whether another follows.
  void TurnIt();
  // Counts the money up on the money counter and saves it.
  void GiveReward(int money);
  // Removes the images; their running tweens go first, so no step of this spin lands on the next.
  void ResetJackpot();
  bool isTurning() const { return turning_; }

  engine::Ref<JackpotPanel> panel;
  std::vector<engine::Ref<engine::GameObject>> myImages;    // in the panel's symbol order
  std::vector<engine::Ref<engine::GameObject>> tempImages;  // the same, shifted by localShiftValue
  int index = 1;
  engine::Ref<engine::GameObject> itemHolder;
  int counter = 0;
  int localShiftValue = 0;
  int local_counter = 0;
  float stepAmount = 0;
  engine::Ref<engine::GameObject> img;

 private:
  void Arrive(size_t image);
  int StopTarget() const;
  void Stop();
  void AwardPrize();

  bool turning_ = false;
};

}  // namespace Pelko::UI
