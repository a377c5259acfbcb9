/*
 * Puts one customer under the spawn point for a given loop count and later triggers that figure's
 * win animation. The two steps share no stored pointer: AnimateWin finds the customer again among
 * the spawn point's children.
 */
#include "minigames/cashier/cashier_customer_spawner.h"

#include "core/loop_index.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/render/figure_animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"

namespace Pelko::Runtime {
namespace {

constexpr const char* kWinTrigger = "yes";

}  // namespace

void CashierCustomerSpawner::Reflect(engine::FieldVisitor& v) {
  v.Field("customers", customers);
  v.Field("spawnPoint", spawnPoint);
}

void CashierCustomerSpawner::SpawnCustomer(int loopCount) {
  // Asks with loopCount + 1, so loop 0 passes 1; an empty result means no customer.
  const auto index = Pelko::Data::LoopIndex(loopCount + 1, customers.size());
  if (!index || !spawnPoint) return;
  auto customer = engine::LoadTemplate(customers[static_cast<size_t>(*index)]);
  if (!customer) return;  // logged by the loader
  engine::GameObject* copy = engine::Instantiate(**customer, spawnPoint.get());
  copy->transform().SetLocalPosition(engine::Vector3(0));
}

void CashierCustomerSpawner::AnimateWin() {
  if (!spawnPoint) return;
  // Children without a FigureAnimator are passed over.
  for (engine::Transform* child : spawnPoint->children())
    if (auto* animator = child->GetComponent<engine::FigureAnimator>()) animator->SetTrigger(kWinTrigger);
}

}  // namespace Pelko::Runtime
