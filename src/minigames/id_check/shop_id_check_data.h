#pragma once

#include <vector>

#include "engine/assets/field_visitor.h"
#include "minigames/id_check/id_check_config.h"

namespace Pelko::Runtime {

// Which shop plays hold an ID check, and whether its card is genuine.
struct ShopIdCheckData {
  std::vector<IdCheckConfig> configs;

  void Reflect(engine::FieldVisitor& v) { v.Field("configs", configs); }
  // The first config (in list order) for the shop play after shopGameLoopCount earlier ones.
  bool GetConfig(int shopGameLoopCount, IdCheckConfig& config) const;
};

}  // namespace Pelko::Runtime
