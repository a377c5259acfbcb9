#pragma once

namespace engine {

class ComponentRegistry;

// Adds the renderer's component types (meshes, lights, effects, animators) for templates and copies.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
