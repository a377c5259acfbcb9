#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Pelko::Runtime {

// One chest of the chest round's grid: what it held shows on it once opened.
class ChestButton : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Text> displayName;
};

}  // namespace Pelko::Runtime
