/*
 * Runs a listener stored as data: Invoke resolves the target at each call, then leaves the lookup
 * of component and method by name to CallMethod.
 */
#include "engine/ui/bound_call.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/method_call.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void BoundCall::Reflect(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("component", component);
  v.Field("method", method);
  v.Field("argument", argument);
}

void BoundCall::Invoke(const MethodArgument& passed) const {
  GameObject* object = target.get();
  if (!object) {
    // Returns here because CallMethod needs a real object to dereference.
    Log::Warn("bound call " + component + "." + method + ": its target is missing");
    return;
  }
  if (auto done = CallMethod(*object, component, method, argument, passed); !done)
    Log::Warn("bound call " + done.error());
}

}  // namespace engine
