#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

// Lights random cells of a grid one after another, each wait longer than the last, so the picks
// slow down and add up to countDuration. Nothing follows the last pick; the slot machine's
// lights run it on every opening and spin.
class GridLottery : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  // Starts the picks from the first; a run already going stops.
  void Run();

  std::vector<engine::Ref<engine::GameObject>> slots;  // cells with a mesh renderer
  int countAmount = 25;
  float countDuration = 5;
  std::string highlightMaterial;  // a name of assets/Materials.json
  float countInterval = 0;
  float intervalFrac = 0;
  engine::MaterialPtr originalMaterial;
  int prevSlotIndex = -1;
  int slotIndex = -1;

 private:
  engine::Routine Count();
  void Paint(size_t cell, const engine::MaterialPtr& material) const;
  int Pick() const;

  engine::RoutineHandle running_;
};

}  // namespace Pelko::Runtime
