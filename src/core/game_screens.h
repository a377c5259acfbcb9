#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace Pelko::Runtime {

// The screens the level sequence switches between. The panel system (framework) implements it
// on the menu manager's object; core code reaches the panels only through here.
class IGameScreens : public engine::Component {
 public:
  virtual void CloseAllPanels() = 0;
  // The in-game panel alone (with the money counter), set to the level.
  virtual void ShowLevel(int level) = 0;
  virtual void HideMarketButton() = 0;
  virtual void ShowWin(int level) = 0;
  virtual void ShowGameOver() = 0;
  // The second-chance offer; onLapse runs when it is refused or runs out. False when there is
  // no offer panel.
  virtual bool OfferSecondChance(std::function<void()> onLapse) = 0;
  // Only the money counter (character creation).
  virtual void ShowMoneyHolderOnly() = 0;
  virtual void RefreshMoney() = 0;
};

}  // namespace Pelko::Runtime
