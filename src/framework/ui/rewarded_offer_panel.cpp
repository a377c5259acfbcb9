/*
 * Runs the timed offer to continue after a loss. StartCoundown pauses the game and drains the
 * filler; when it runs empty, the caller's callback decides what follows. Accepting or refusing
 * stops that tween first, so the timeout cannot also fire, then passes the outcome to the current
 * sub-game and hides the panel.
 */
#include "framework/ui/rewarded_offer_panel.h"

#include "core/ads_helper.h"
#include "core/game_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/tween/tweens.h"
#include "framework/sub_game/sub_game.h"

namespace Pelko::UI {

using Pelko::Runtime::SubGame;

void RewardedOfferPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("filler", filler);
  v.Field("refuseButton", refuseButton);
}

void RewardedOfferPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnAcceptButtonPressed", &RewardedOfferPanel::OnAcceptButtonPressed);
  m.Add("OnRefuseButtonPressed", &RewardedOfferPanel::OnRefuseButtonPressed);
}

void RewardedOfferPanel::StartCoundown(std::function<void()> onComplete) {
  if (auto* game = Pelko::Runtime::GameManager::Instance())
    game->gameState = Pelko::Runtime::GameManager::GameState::pause;
  if (refuseButton) refuseButton->SetActive(false);
  engine::Tweens::Restart(std::string(kDecorationTweenId));
  if (!filler) return;
  filler->fillAmount = 1;
  engine::Ref<engine::Image> fill = filler;
  engine::Ref<engine::GameObject> refuse = refuseButton;
  engine::Ref<RewardedOfferPanel> self(this);
  // The fill falls evenly from 1 to 0 in 5 seconds, so the refuse button appears just after 2.5
  // seconds, when the value drops below 0.5.
  engine::Tweens::To(
      filler.get(), [fill] { return fill->fillAmount; },
      [fill, refuse](float value) {
        fill->fillAmount = value;
        if (value < kRefuseShownBelowFill && refuse && !refuse->activeSelf()) refuse->SetActive(true);
      },
      0.0f, kCountdownSeconds)
      .SetEase(engine::Ease::Linear)
      .SetId(std::string(kTweenId))
      .OnComplete([self, onComplete = std::move(onComplete)] {
        // The callback runs while the panel is still active; self is checked afterwards because
        // the callback may have destroyed it.
        if (onComplete) onComplete();
        if (self) self->gameObject().SetActive(false);
      });
}

void RewardedOfferPanel::StopCountdown() { engine::Tweens::Kill(std::string(kTweenId)); }

void RewardedOfferPanel::Leave() {
  gameObject().SetActive(false);
  if (refuseButton) refuseButton->SetActive(false);
}

void RewardedOfferPanel::OnAcceptButtonPressed() {
  StopCountdown();
  if (SubGame* sub = SubGame::current()) {
    // The ad reports back after this method has returned and the panel is hidden, so the callbacks
    // hold the sub-game by reference and check that it still exists.
    engine::Ref<SubGame> played(sub);
    Pelko::Runtime::AdsHelper::TriggerRewardedAd(
        kPlacement,
        [played] {
          if (played) played->Continue();
        },
        [played] {
          if (played) played->ReviveRewardedFailed();
        });
  }
  Leave();
}

void RewardedOfferPanel::OnRefuseButtonPressed() {
  StopCountdown();
  // The refusal ends the play here directly; the countdown's own callback does not run, because
  // its tween was killed.
  if (SubGame* sub = SubGame::current()) sub->GameOver();
  Leave();
}

}  // namespace Pelko::UI
