/*
 * Registers TweenAnimation under the name by which component data refers to it.
 */
#include "engine/tween/tween_components.h"

#include "engine/assets/component_registry.h"
#include "engine/tween/tween_animation.h"

namespace engine {

void RegisterTweenComponents(ComponentRegistry& registry) { registry.Add<TweenAnimation>("TweenAnimation"); }

}  // namespace engine
