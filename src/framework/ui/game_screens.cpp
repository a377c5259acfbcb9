/*
 * Turns the game's screen requests into menu manager calls, looking the manager up on each request
 * and doing nothing when it is missing. Requests that bring up a screen go through SwitchPanel and
 * then fill the panel it returns, while hiding the market button and refreshing the money use
 * GetPanel and so reach a panel without switching to it. OfferSecondChance alone reports whether
 * it worked.
 */
#include "framework/ui/game_screens.h"

#include "framework/ui/end_game_panel.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"
#include "framework/ui/rewarded_offer_panel.h"

namespace Pelko::UI {

void GameScreens::CloseAllPanels() {
  if (MenuManager* menus = MenuManager::Instance()) menus->CloseAllPanels();
}

void GameScreens::ShowLevel(int level) {
  MenuManager* menus = MenuManager::Instance();
  if (!menus) return;
  if (InGamePanel* hud = menus->SwitchPanel<InGamePanel>()) hud->Set(level);
}

void GameScreens::HideMarketButton() {
  MenuManager* menus = MenuManager::Instance();
  InGamePanel* hud = menus ? menus->GetPanel<InGamePanel>() : nullptr;
  if (hud && hud->marketButton) hud->marketButton->SetActive(false);
}

void GameScreens::ShowWin(int level) {
  MenuManager* menus = MenuManager::Instance();
  if (EndGamePanel* end = menus ? menus->SwitchPanel<EndGamePanel>() : nullptr) end->Win(level);
}

void GameScreens::ShowGameOver() {
  MenuManager* menus = MenuManager::Instance();
  if (EndGamePanel* end = menus ? menus->SwitchPanel<EndGamePanel>() : nullptr) end->GameOver();
}

bool GameScreens::OfferSecondChance(std::function<void()> onLapse) {
  MenuManager* menus = MenuManager::Instance();
  RewardedOfferPanel* offer = menus ? menus->SwitchPanel<RewardedOfferPanel>() : nullptr;
  // On false, onLapse has been neither kept nor called, so the caller must carry on by itself.
  if (!offer) return false;
  offer->StartCoundown(std::move(onLapse));
  return true;
}

void GameScreens::ShowMoneyHolderOnly() {
  if (MenuManager* menus = MenuManager::Instance()) menus->SwitchPanel<MoneyHolderPanel>();
}

void GameScreens::RefreshMoney() {
  MenuManager* menus = MenuManager::Instance();
  if (MoneyHolderPanel* money = menus ? menus->GetPanel<MoneyHolderPanel>() : nullptr) money->MoneyTextUpdate();
}

}  // namespace Pelko::UI
