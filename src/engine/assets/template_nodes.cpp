/*
 * Copies an object's node fields out into a plain struct and back, so that JSON can be read over
 * an object's present values.
 */
#include "engine/assets/template_nodes.h"

#include "engine/scene/game_object.h"

namespace engine {

NodeFields NodeFields::Of(const GameObject& object) {
  const Transform& t = object.transform();
  // Follows the order in which NodeFields declares its members.
  return {object.name(), object.tag(),        object.layer(),   object.activeSelf(),
          t.localPosition(), t.localRotation(), t.localScale()};
}

void NodeFields::ApplyTo(GameObject& object) const {
  object.SetTag(tag);
  object.SetLayer(layer);
  object.SetActive(active);
  Transform& t = object.transform();
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  t.SetLocalScale(scale);
}

}  // namespace engine
