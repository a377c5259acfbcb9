#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Pelko::UI {

// Adds the framework's component types: the sub-game base and its stub, panels, HUD and buttons.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace Pelko::UI
