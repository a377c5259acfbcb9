/*
 * Keeps components in one list per exact type, with each component remembering its group and slot
 * so that removal needs no search. Groups stay in place when emptied, so their numbers remain
 * valid.
 */
#include "engine/scene/component_index.h"

#include "engine/scene/component.h"
#include "engine/scene/hierarchy_generation.h"

namespace engine {

void ComponentIndex::Add(Component& c) {
  if (c.indexGroup_ != kNone) return;
  HierarchyGeneration::Bump();
  uint32_t* group = groupOf_.Find(typeid(c));
  if (!group) {
    group = groupOf_.TryEmplace(typeid(c), static_cast<uint32_t>(groups_.size())).first;
    groups_.emplace_back();
  }
  std::vector<Component*>& items = groups_[*group].items;
  c.indexGroup_ = *group;
  c.indexSlot_ = static_cast<uint32_t>(items.size());
  items.push_back(&c);
}

void ComponentIndex::Remove(Component& c) {
  if (c.indexGroup_ == kNone) return;
  HierarchyGeneration::Bump();
  // Uses the stored group because, when called from ~Component, typeid would no longer give the
  // derived type.
  std::vector<Component*>& items = groups_[c.indexGroup_].items;
  Component* last = items.back();
  // The last item fills the gap: removing A from [A, B, C] leaves [C, B]. Order is not kept.
  items[c.indexSlot_] = last;
  last->indexSlot_ = c.indexSlot_;
  items.pop_back();
  c.indexGroup_ = kNone;
}

}  // namespace engine
