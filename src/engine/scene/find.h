#pragma once

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {

// Searches the live scenes (survivors included) in load and creation order.
template <class T>
T* FindFirstObjectByType(bool includeInactive = false) {
  for (Scene* s : Runtime::Current().scenes().liveScenes())
    for (auto& o : s->objects())
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->template GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* s : Runtime::Current().scenes().liveScenes())
    for (auto& o : s->objects())
      if (includeInactive || o->activeInHierarchy())
        for (T* t : o->template GetComponents<T>()) out.push_back(t);
  return out;
}

// First active object with this name in the live scenes.
GameObject* FindGameObject(const std::string& name);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

}  // namespace engine
