/*
 * Walks from the object up to its root; one pending destruction on the way cancels the bump.
 */
#include "engine/scene/layout_generation.h"

#include "engine/scene/game_object.h"

namespace engine {

void LayoutGeneration::BumpFor(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().destroyed()) return;
  Bump();
}

}  // namespace engine
