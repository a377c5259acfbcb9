#pragma once

#include "core/game_screens.h"

namespace Pelko::UI {

// The panel system's side of the seam through which the game manager and the Loader switch
// screens; it sits beside the menu manager.
class GameScreens : public Pelko::Runtime::IGameScreens {
 public:

  void CloseAllPanels() override;
  void ShowLevel(int level) override;
  void HideMarketButton() override;
  void ShowWin(int level) override;
  void ShowGameOver() override;
  bool OfferSecondChance(std::function<void()> onLapse) override;
  void ShowMoneyHolderOnly() override;
  void RefreshMoney() override;
};

}  // namespace Pelko::UI
