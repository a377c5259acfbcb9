/*
 * Ties each effect component's type to the string name it is registered under, with one call per
 * type.
 */
#include "engine/effects/effects_components.h"

#include "engine/assets/component_registry.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/spline_follower.h"

namespace engine {

void RegisterEffectsComponents(ComponentRegistry& registry) {
  registry.Add<SplineFollower>("SplineFollower");
  registry.Add<FeedbackPlayer>("FeedbackPlayer");
}

}  // namespace engine
