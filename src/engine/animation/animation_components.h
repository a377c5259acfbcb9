#pragma once

namespace engine {

class ComponentRegistry;

// Adds the general animator for templates and copies.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
