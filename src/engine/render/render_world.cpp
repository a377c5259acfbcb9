/*
 * Gives each camera the drawables on its culling mask's layers, from lists cached per mask. Adding
 * or removing a drawable raises membership_, and a list is refilled on its next use if that count
 * or the hierarchy generation differs from the one it was filled under.
 */
#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/render/drawable.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_generation.h"

namespace engine {

RenderWorld* RenderWorld::Current() { return Runtime::Exists() ? &Runtime::Current().Service<RenderWorld>() : nullptr; }

void RenderWorld::Remove(Drawable& d) {
  std::erase(drawables_, &d);
  ++membership_;
}

const std::vector<Drawable*>& RenderWorld::OnLayers(int mask) const {
  // A few cameras film a few masks; a mask not seen lately takes the oldest place.
  constexpr size_t kMasks = 8;
  auto it = std::find_if(masked_.begin(), masked_.end(), [mask](const Masked& m) { return m.mask == mask; });
  if (it == masked_.end()) {
    if (masked_.size() == kMasks) masked_.erase(masked_.begin());
    // ~membership_ can't equal membership_, so the check below is sure to fill the new entry.
    masked_.push_back({mask, ~membership_, 0, {}});
    it = masked_.end() - 1;
  }
  const uint64_t hierarchy = HierarchyGeneration::Current();
  if (it->membership != membership_ || it->hierarchy != hierarchy) {
    it->membership = membership_;
    it->hierarchy = hierarchy;
    it->drawables.clear();
    for (Drawable* d : drawables_)
      if (mask & (1 << d->gameObject().layer())) it->drawables.push_back(d);
  }
  // This refers into masked_: a call with another mask may move or evict the list, so don't hold
  // it across calls.
  return it->drawables;
}

void RenderWorld::Collect(const RenderView& view, DrawList& out) const {
  for (Drawable* d : OnLayers(view.cullingMask)) d->Collect(view, out);
}

}  // namespace engine
