#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"

namespace engine {

class FieldVisitor;
class GameObject;

// A widget listener written in a template: a method of a component on an object, by name, e.g.
//   {"target": "../../Panel", "component": "Chest", "method": "Open", "argument": 2}
// The target is a reference path like any other (copies point it at their own object); the
// argument is optional (see CallMethod for how an event's own value is passed on).
struct BoundCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  nlohmann::json argument;

  void Reflect(FieldVisitor& v);
  // Failures are logged with the call, never thrown.
  void Invoke(const MethodArgument& passed = {}) const;
};

}  // namespace engine
