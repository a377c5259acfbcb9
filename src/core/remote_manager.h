#pragma once

#include "core/singleton.h"
#include "core/sub_games_list.h"

namespace Pelko::Runtime {

// The framework's remotely tunable values (their defaults, as no code changes them) and the
// sub-game list the game plays.
class RemoteManager : public Singleton<RemoteManager> {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  // Hands the sub-game list to the game manager.
  void Init();

  int item_offer_modular = 5;     // period, in levels, of the item offer after a win
  int remote_box_fill_amout = 6;  // wins that fill the end-of-level reward box
  Pelko::Data::SubGamesList defaultList;
};

}  // namespace Pelko::Runtime
