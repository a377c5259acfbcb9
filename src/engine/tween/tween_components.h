#pragma once

namespace engine {

class ComponentRegistry;

// Adds the tween module's component types (TweenAnimation).
void RegisterTweenComponents(ComponentRegistry& registry);

}  // namespace engine
