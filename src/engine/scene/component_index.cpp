#include "engine/scene/component_index.h"

#include "engine/scene/component.h"

namespace engine {

void ComponentIndex::Add(Component& c) {
  if (c.indexGroup_ != kNone) return;
  auto [it, fresh] = groupOf_.try_emplace(typeid(c), static_cast<uint32_t>(groups_.size()));
  if (fresh) groups_.emplace_back();
  std::vector<Component*>& items = groups_[it->second].items;
  c.indexGroup_ = it->second;
  c.indexSlot_ = static_cast<uint32_t>(items.size());
  items.push_back(&c);
}

void ComponentIndex::Remove(Component& c) {
  if (c.indexGroup_ == kNone) return;
  std::vector<Component*>& items = groups_[c.indexGroup_].items;
  Component* last = items.back();
  items[c.indexSlot_] = last;
  last->indexSlot_ = c.indexSlot_;
  items.pop_back();
  c.indexGroup_ = kNone;
}

}  // namespace engine
