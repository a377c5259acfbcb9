#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/sub_game/key_object.h"

namespace Pelko::Runtime {

// The trigger volume around a key: the player walking in collects it, once.
class KeyHolder : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";

  void Reflect(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<KeyObject> key;
};

}  // namespace Pelko::Runtime
