/*
 * Looks objects up by name or tag with a linear walk over the live scenes, loaded ones first and
 * survivors last, skipping whatever is inactive in its hierarchy.
 */
#include "engine/scene/find.h"

namespace engine {

GameObject* FindGameObject(const std::string& name) {
  for (Scene* s : Runtime::Current().scenes().liveScenes())
    for (auto& o : s->objects())
      if (o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* s : Runtime::Current().scenes().liveScenes())
    for (auto& o : s->objects())
      if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

}  // namespace engine
