/*
 * Forwards a component's requests to its GameObject, the current Runtime and the type registries.
 * The transform, name, tag and enabling calls go through gameObject_, so they need an attached
 * component.
 */
#include "engine/scene/component.h"

#include "engine/assets/component_registry.h"
#include "engine/runtime.h"
#include "engine/scene/component_index.h"
#include "engine/scene/game_object.h"

namespace engine {

// Does nothing for a component that was not indexed, such as a registry default.
Component::~Component() { ComponentIndex::Remove(*this); }

const char* Component::TypeName() const {
  // Uses the dynamic type, so a derived component gets its own registered name.
  const char* name = ComponentRegistry::Instance().NameOf(typeid(*this));
  return name ? name : "";
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool value) {
  // In a scene that is not live only the flag is stored, and no hooks run.
  if (gameObject_->scene().live())
    Runtime::Current().SetComponentEnabled(*this, value);
  else
    enabled_ = value;
}

bool Component::isActiveAndEnabled() const { return live_; }

RoutineHandle Component::StartRoutine(Routine routine) {
  return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Runtime::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { Runtime::Current().routines().StopAll(*this); }

}  // namespace engine
