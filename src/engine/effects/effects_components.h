#pragma once

namespace engine {

class ComponentRegistry;

// Adds the small effect components (SplineFollower, FeedbackPlayer).
void RegisterEffectsComponents(ComponentRegistry& registry);

}  // namespace engine
