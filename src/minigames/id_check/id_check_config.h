#pragma once

#include "engine/assets/field_visitor.h"
#include "minigames/id_check/id_check_scenario_type.h"

namespace Pelko::Runtime {

// One shop play with an ID check.
struct IdCheckConfig {
  int shopGameIndex = 0;  // the shop play, counted from 1
  IdCheckScenarioType idCheckScenarioType = IdCheckScenarioType::CorrectID;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("shopGameIndex", shopGameIndex);
    v.Field("idCheckScenarioType", idCheckScenarioType);
  }
};

}  // namespace Pelko::Runtime
