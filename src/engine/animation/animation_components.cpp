/*
 * Registers Animator under the name "Animator", by which the component registry then knows it.
 */
#include "engine/animation/animation_components.h"

#include "engine/animation/animator.h"
#include "engine/assets/component_registry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) { registry.Add<Animator>("Animator"); }

}  // namespace engine
