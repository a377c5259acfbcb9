#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

// A key of a level: collected, it marks the play as holding a key (counted only by a win),
// shows itself on the in-game panel and plays its pick-up effect.
class KeyObject : public engine::Component {
 public:
  static constexpr const char* kSound = "Key";

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  void Collected();

  engine::Ref<engine::GameObject> collectFX;
};

}  // namespace Pelko::Runtime
