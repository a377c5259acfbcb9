/*
 * Stores the component types and finds them by name or by C++ type. AddEntry puts each accepted
 * type into one owned entry and points both indexes at it, and the lookups below read those
 * indexes. The engine's own types go in while the registry is being constructed, so they precede
 * whatever is added through Instance().
 */
#include "engine/assets/component_registry.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

// Runs inside the initialisation of the static in Instance(), so the registration functions must
// use the reference they are given; calling Instance() from them would re-enter that
// initialisation.
ComponentRegistry::ComponentRegistry() { RegisterEngineComponents(*this); }

void ComponentRegistry::AddEntry(std::string name, const std::type_info& type, uint8_t frameHooks,
                                 std::unique_ptr<Component> (*create)(), bool (*isA)(const Component&)) {
  // Adding the same name and type again is silently accepted and changes nothing. With a different
  // type the first registration stays and the new one is dropped.
  if (const Entry* known = Find(name)) {
    if (known->type != type) Log::Error("component name '" + name + "' is already registered for another type");
    return;
  }
  if (const Entry* const* known = byType_.Find(type)) {
    Log::Error("component type '" + name + "' is already registered under the name '" + (*known)->name + "'");
    return;
  }
  // Each entry has its own allocation, so growing the vector does not move it. Both indexes rely
  // on that: they hold entry pointers, and the keys of byName_ are views into entry->name.
  entries_.push_back(std::make_unique<Entry>(Entry{std::move(name), type, create, frameHooks, isA}));
  const Entry* entry = entries_.back().get();
  byName_[entry->name] = entry;
  byType_.TryEmplace(type, entry);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) const {
  const Entry* const* entry = byType_.Find(type);
  return entry ? *entry : nullptr;
}

const char* ComponentRegistry::NameOf(const std::type_info& type) const {
  if (type == typeid(GameObject)) return "GameObject";
  const Entry* entry = Find(type);
  return entry ? entry->name.c_str() : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const Entry* entry = Find(name);
  if (!entry) {
    Log::Error("no component type is registered as '" + std::string(name) + "'");
    return nullptr;
  }
  return entry->create();
}

const MethodTable* ComponentRegistry::MethodsOf(std::type_index type) const {
  auto it = methods_.find(type);
  return it == methods_.end() ? nullptr : &it->second;
}

uint8_t ComponentRegistry::FrameHooksOf(const std::type_info& type) const {
  const Entry* entry = Find(type);
  // An unregistered type is treated as using every hook, so no frame call it overrides is left
  // out.
  return entry ? entry->frameHooks : Component::kAllFrameHooks;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& e : entries_) names.push_back(e->name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
