/*
 * Binds the tunable values to their field names and passes the sub-game list on during start-up.
 */
#include "core/remote_manager.h"

#include "core/game_manager.h"
#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

void RemoteManager::Reflect(engine::FieldVisitor& v) {
  v.Field("item_offer_modular", item_offer_modular);
  v.Field("remote_box_fill_amout", remote_box_fill_amout);
  v.Field("defaultList", defaultList);
}

void RemoteManager::Init() {
  if (GameManager* game = GameManager::Instance()) game->subgames = defaultList;
  // Set even when there is no game manager, since WaitInit would otherwise wait forever on this
  // status.
  SetStatus(Status::ready);
}

}  // namespace Pelko::Runtime
