#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/component_index.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace detail {
// Where an object stands in the search order: its scene among the live ones, then its arrival
// in that scene. Objects outside the live scenes (templates, copies being built) rank nowhere.
class SearchOrder {
 public:
  SearchOrder() : scenes_(Runtime::Current().scenes().liveScenes()) {}
  // False for objects the search skips.
  bool Rank(const GameObject& o, bool includeInactive, size_t& scene, size_t& order) const {
    if (!includeInactive && !o.activeInHierarchy()) return false;
    auto it = std::find(scenes_.begin(), scenes_.end(), &o.scene());
    if (it == scenes_.end()) return false;
    scene = static_cast<size_t>(it - scenes_.begin());
    order = o.sceneOrder();
    return true;
  }

 private:
  std::vector<Scene*> scenes_;
};
}  // namespace detail

// Searches the live scenes (survivors included) in load and creation order.
template <class T>
T* FindFirstObjectByType(bool includeInactive = false) {
  detail::SearchOrder search;
  GameObject* best = nullptr;
  size_t bestScene = 0, bestOrder = 0;
  ComponentIndex::ForEachOfType<T>([&](Component& c) {
    size_t scene, order;
    if (!c.attached() || !search.Rank(c.gameObject(), includeInactive, scene, order)) return;
    if (best && (scene > bestScene || (scene == bestScene && order >= bestOrder))) return;
    best = &c.gameObject();
    bestScene = scene;
    bestOrder = order;
  });
  return best ? best->template GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false) {
  detail::SearchOrder search;
  struct Found {
    size_t scene, order;
    GameObject* object;
    bool operator<(const Found& o) const { return scene != o.scene ? scene < o.scene : order < o.order; }
  };
  std::vector<Found> found;
  ComponentIndex::ForEachOfType<T>([&](Component& c) {
    size_t scene, order;
    if (c.attached() && search.Rank(c.gameObject(), includeInactive, scene, order))
      found.push_back({scene, order, &c.gameObject()});
  });
  std::sort(found.begin(), found.end());
  std::vector<T*> out;
  for (size_t i = 0; i < found.size(); ++i)
    if (i == 0 || found[i].object != found[i - 1].object)
      for (T* t : found[i].object->template GetComponents<T>()) out.push_back(t);
  return out;
}

// First active object with this name in the live scenes.
GameObject* FindGameObject(const std::string& name);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

}  // namespace engine
