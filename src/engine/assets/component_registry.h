#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/method_table.h"
#include "engine/core/type_map.h"
#include "engine/scene/component.h"

namespace engine {

// Component types by name, so templates can create them and copies and the inspector can name
// them. The registration is the one place a type is named:
//   registry.Add<Shelf>("Shelf");
// and Component::TypeName() returns that name (a type declares no TypeName of its own, and a
// type that is not registered has an empty one). Registration is explicit, never a static
// initialiser, so static linking cannot drop it: engine types are listed in
// RegisterEngineComponents (engine_components.cpp), and every game module has one registration
// function of its own that the app calls at start-up.
class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    uint8_t frameHooks;
    bool (*isA)(const Component&);  // the component is of this type or one derived from it
  };

  // The process-wide registry, engine components already in it.
  static ComponentRegistry& Instance();

  template <class T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
  void Add(std::string name) {
    AddEntry(
        std::move(name), typeid(T), Component::FrameHooksOf<T>(),
        [] {
          auto c = std::make_unique<T>();
          c->frameHooks_ = Component::FrameHooksOf<T>();
          return std::unique_ptr<Component>(std::move(c));
        },
        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    if constexpr (requires(MethodTable& m) { T::ReflectMethods(m); })
      if (auto [table, fresh] = methods_.try_emplace(typeid(T)); fresh) T::ReflectMethods(table->second);
  }

  const Entry* Find(std::string_view name) const;
  const Entry* Find(const std::type_info& type) const;
  // The registered name of a component type, "GameObject" for objects, nullptr when unknown.
  const char* NameOf(const std::type_info& type) const;
  // A new, unattached component; nullptr (and a logged error) for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string> Names() const;
  // The methods data may call on a registered type (see MethodTable); nullptr when it lists none.
  const MethodTable* MethodsOf(std::type_index type) const;
  // The frame hooks a registered type overrides; all of them for an unknown type.
  uint8_t FrameHooksOf(const std::type_info& type) const;

 private:
  ComponentRegistry();
  void AddEntry(std::string name, const std::type_info& type, uint8_t frameHooks, std::unique_ptr<Component> (*create)(),
                bool (*isA)(const Component&));

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::string_view, const Entry*> byName_;
  TypeMap<const Entry*> byType_;
  std::unordered_map<std::type_index, MethodTable> methods_;
};

// Adds the engine's own component types (Transform, Camera, ...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
