/*
 * Registers the cashier game's component types, each under a text name, so the registry can tell
 * them apart by name. It creates no components and sets up no links between them; a new component
 * type of this game needs its own line here.
 */
#include "minigames/cashier/cashier_components.h"

#include "engine/assets/component_registry.h"
#include "minigames/cashier/cash_register.h"
#include "minigames/cashier/cash_register_customer_slot.h"
#include "minigames/cashier/cash_register_money_slot.h"
#include "minigames/cashier/cashier_customer_spawner.h"
#include "minigames/cashier/cashier_game.h"
#include "minigames/cashier/cashier_level.h"
#include "minigames/cashier/money.h"
#include "minigames/cashier/scanner.h"
#include "minigames/cashier/tutorial_hand.h"

namespace Pelko::Runtime {

void RegisterCashierComponents(engine::ComponentRegistry& registry) {
  registry.Add<CashierGame>("CashierGame");
  registry.Add<CashierLevel>("CashierLevel");
  registry.Add<CashRegister>("CashRegister");
  registry.Add<CashRegisterMoneySlot>("CashRegisterMoneySlot");
  registry.Add<CashRegisterCustomerSlot>("CashRegisterCustomerSlot");
  // The one name that differs from its class: it joins the namespace and the type.
  registry.Add<Cashier::Money>("CashierMoney");
  registry.Add<Scanner>("Scanner");
  registry.Add<TutorialHand>("TutorialHand");
  registry.Add<CashierCustomerSpawner>("CashierCustomerSpawner");
}

}  // namespace Pelko::Runtime
