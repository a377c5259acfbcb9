/*
 * Looks up the ID check planned for the coming shop play.
 */
#include "minigames/id_check/shop_id_check_data.h"

namespace Pelko::Runtime {

// With 0 earlier plays this matches shopGameIndex 1. When nothing matches, config is left
// untouched.
bool ShopIdCheckData::GetConfig(int shopGameLoopCount, IdCheckConfig& config) const {
  for (const IdCheckConfig& c : configs)
    if (c.shopGameIndex == shopGameLoopCount + 1) {
      config = c;
      return true;
    }
  return false;
}

}  // namespace Pelko::Runtime
