/*
 * Runs a light show over a grid: a routine paints every cell with the plain material, highlights
 * one random cell, then waits a little longer than the time before. Run checks the cells and
 * starts the routine, and Count depends on that check because it reads the first cell without
 * testing it.
 */
#include "framework/jackpot/grid_lottery.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"

namespace Pelko::Runtime {

void GridLottery::Reflect(engine::FieldVisitor& v) {
  v.Field("slots", slots);
  v.Field("countAmount", countAmount);
  v.Field("countDuration", countDuration);
  v.Field("highlightMaterial", highlightMaterial);
}

// The old routine stops before the check, so a grid without usable cells also ends up with no run
// going.
void GridLottery::Run() {
  if (running_) StopRoutine(running_);
  running_ = {};
  if (slots.empty() || !slots[0] || !slots[0]->GetComponent<engine::MeshRenderer>()) {
    engine::Log::Warn("GridLottery on " + gameObject().name() + ": no cells with a mesh renderer to light");
    return;
  }
  running_ = StartRoutine(Count());
}

engine::Routine GridLottery::Count() {
  const engine::MaterialPtr highlight = engine::MaterialLibrary::Get(highlightMaterial);
  // Taken once: when a run starts over mid-run, the first cell may be the lit one.
  if (!originalMaterial) originalMaterial = slots[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  // The waits are 1, 2, ... countAmount times this share, so their sum is countDuration. With 25
  // picks in 5 seconds the share is 5 / 325, about 0.015 s, and the last wait is about 0.38 s.
  intervalFrac = countDuration / (static_cast<float>(countAmount) * static_cast<float>(countAmount + 1) / 2);
  countInterval = 0;
  prevSlotIndex = -1;
  for (int i = 0; i < countAmount; ++i) {
    for (size_t cell = 0; cell < slots.size(); ++cell) Paint(cell, originalMaterial);
    slotIndex = Pick();
    if (highlight) Paint(static_cast<size_t>(slotIndex), highlight);
    prevSlotIndex = slotIndex;
    countInterval += intervalFrac;
    co_await engine::WaitForSeconds(countInterval);
  }
}

// A repeat of the last pick moves to the next cell, or back one from the last cell.
int GridLottery::Pick() const {
  const int count = static_cast<int>(slots.size());
  int pick = engine::Random::Range(0, count);
  // With 9 cells, a repeated 3 becomes 4 and a repeated 8 becomes 7.
  if (pick == prevSlotIndex && count > 1) pick = pick == count - 1 ? pick - 1 : pick + 1;
  return pick;
}

void GridLottery::Paint(size_t cell, const engine::MaterialPtr& material) const {
  if (!slots[cell]) return;
  if (auto* renderer = slots[cell]->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
}

}  // namespace Pelko::Runtime
