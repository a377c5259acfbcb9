/*
 * Registers the identity card component and the check panel by name. The panel lives in Pelko::UI,
 * hence the qualified type, but its registered name carries no namespace.
 */
#include "minigames/id_check/id_check_components.h"

#include "engine/assets/component_registry.h"
#include "minigames/id_check/customer_id.h"
#include "minigames/id_check/id_check_panel.h"

namespace Pelko::Runtime {

void RegisterIdCheckComponents(engine::ComponentRegistry& registry) {
  registry.Add<CustomerID>("CustomerID");
  registry.Add<Pelko::UI::IdCheckPanel>("IdCheckPanel");
}

}  // namespace Pelko::Runtime
