/*
 * Turns a component name, a method name and a JSON argument from data into a call on a live
 * object. It picks the component, finds the method in the table registered for its type, converts
 * the argument to the kind the method takes and then calls it. Each step that fails returns a
 * Failure that names the call and the object, and nothing has been called by then.
 */
#include "engine/assets/method_call.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Relies on the enum values matching the variant's order: an int sits at index 1, which is
// ArgumentKind::Int.
ArgumentKind KindOf(const MethodArgument& a) { return static_cast<ArgumentKind>(a.index()); }

Result<MethodArgument> ArgumentFor(ArgumentKind kind, const nlohmann::json& argument, const MethodArgument& passed,
                                   const std::string& what) {
  MethodArgument value;
  // The event's value stands in only when the data gives none, and only for exactly the same kind:
  // a passed int does not serve a method that takes a float.
  if (argument.is_null() && kind != ArgumentKind::None && KindOf(passed) == kind) return passed;
  if (!ArgumentFromJson(argument, kind, value))
    return Failure{what + ": it takes " + std::string(ArgumentKindName(kind)) + ", the data gives " +
                   (argument.is_null() ? std::string("none") : argument.dump())};
  return value;
}

}  // namespace

Result<void> CallMethod(GameObject& target, std::string_view component, std::string_view method,
                        const nlohmann::json& argument, const MethodArgument& passed) {
  const std::string what = std::string(component) + "." + std::string(method) + " on '" + target.name() + "'";
  // The object itself answers SetActive: widgets often show or hide another object.
  if (component == "GameObject") {
    if (method != "SetActive") return Failure{what + ": GameObject lists only SetActive"};
    auto value = ArgumentFor(ArgumentKind::Bool, argument, passed, what);
    if (!value) return Failure{value.error()};
    target.SetActive(std::get<bool>(*value));
    return {};
  }
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  const ComponentRegistry::Entry* named = registry.Find(component);
  if (!named) return Failure{what + ": no component type is registered as " + std::string(component)};
  // The type itself first, then one derived from it (a panel bound by its base class's name).
  Component* found = nullptr;
  // An exact match anywhere in the list beats a derived component that comes before it, hence two
  // passes.
  for (const auto& c : target.components())
    if (c->TypeName() == component) {
      found = c.get();
      break;
    }
  for (size_t i = 0; !found && i < target.components().size(); ++i)
    if (named->isA(*target.components()[i])) found = target.components()[i].get();
  if (!found) return Failure{what + ": the object has no " + std::string(component)};
  // The table of the component's actual type comes first, so a derived type's additional methods
  // can be called through its base's name. The named type's table serves when the actual type has
  // none.
  const MethodTable* table = registry.MethodsOf(typeid(*found));
  if (!table) table = registry.MethodsOf(named->type);
  const MethodTable::Method* m = table ? table->Find(method) : nullptr;
  if (!m) return Failure{what + ": " + std::string(component) + " lists no method of that name"};
  auto value = ArgumentFor(m->argument, argument, passed, what);
  if (!value) return Failure{value.error()};
  // The value now holds the alternative the method's wrapper takes out with std::get, which would
  // throw on another one.
  m->call(*found, *value);
  return {};
}

}  // namespace engine
