/*
 * Pays gold into the record and shows it on the money counter. The balance is read once, before
 * anything changes, so the counter starts from the old total; with 100 saved and 25 paid, the
 * panel gets 100 and 25 and the record gets 125.
 */
#include "framework/rewards/gold_payout.h"

#include <string>

#include "core/data_manager.h"
#include "engine/platform/log.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"

namespace Pelko::Runtime {

void PayGold(int amount) {
  DataManager* data = DataManager::Instance();
  if (!data) {
    engine::Log::Warn("PayGold: no record to pay " + std::to_string(amount) + " into");
    return;
  }
  const int gold = data->GetGold();
  if (auto* menus = Pelko::UI::MenuManager::Instance())
    if (auto* money = menus->GetPanel<Pelko::UI::MoneyHolderPanel>()) money->AddMoneyUI(gold, amount);
  data->SetGold(gold + amount, true);
}

}  // namespace Pelko::Runtime
