#include "engine/assets/method_call.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

ArgumentKind KindOf(const MethodArgument& a) { return static_cast<ArgumentKind>(a.index()); }

}  // namespace

Result<void> CallMethod(GameObject& target, std::string_view component, std::string_view method,
                        const nlohmann::json& argument, const MethodArgument& passed) {
  const std::string what = std::string(component) + "." + std::string(method) + " on '" + target.name() + "'";
  Component* found = nullptr;
  for (const auto& c : target.components())
    if (c->TypeName() == component) {
      found = c.get();
      break;
    }
  if (!found) return Failure{what + ": the object has no " + std::string(component)};
  const MethodTable* table = ComponentRegistry::Instance().MethodsOf(typeid(*found));
  const MethodTable::Method* m = table ? table->Find(method) : nullptr;
  if (!m) return Failure{what + ": " + std::string(component) + " lists no method of that name"};
  MethodArgument value;
  if (argument.is_null() && m->argument != ArgumentKind::None && KindOf(passed) == m->argument)
    value = passed;
  else if (!ArgumentFromJson(argument, m->argument, value))
    return Failure{what + ": it takes " + std::string(ArgumentKindName(m->argument)) + ", the data gives " +
                   (argument.is_null() ? std::string("none") : argument.dump())};
  m->call(*found, value);
  return {};
}

}  // namespace engine
