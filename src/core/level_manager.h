#pragma once

#include "core/colors.h"
#include "core/singleton.h"

namespace Pelko::Runtime {

// Holds the level colours of the game scene; it takes part in start-up and nothing more.
class LevelManager : public Singleton<LevelManager> {
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("colors", colors); }

  void Init() { SetStatus(Status::ready); }

  Pelko::Data::Colors colors;
};

}  // namespace Pelko::Runtime
