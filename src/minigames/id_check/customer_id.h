#pragma once

#include "engine/assets/field_visitor.h"
#include "engine/scene/component.h"
#include "minigames/id_check/id_config.h"

namespace Pelko::Runtime {

// The identity card a customer figure carries.
class CustomerID : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("data", data); }

  CustomerIDData data;
};

}  // namespace Pelko::Runtime
