/*
 * Gives each object a registry slot for its lifetime, taking the most recently freed slot before
 * growing the table.
 */
#include "engine/core/object.h"

namespace engine {

Object::Object() {
  auto& entries = ObjectRegistry::entries_;
  auto& free = ObjectRegistry::free_;
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(entries.size());
    entries.push_back({});
  }
  entries[slot_].object = this;
  generation_ = entries[slot_].generation;
}

Object::~Object() {
  auto& entry = ObjectRegistry::entries_[slot_];
  entry.object = nullptr;
  // A handle made at generation 1 no longer matches once this is 2, even after the slot is reused.
  ++entry.generation;
  ObjectRegistry::free_.push_back(slot_);
}

}  // namespace engine
