#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/type_map.h"

namespace engine {

class Component;

// Every attached component, grouped by its exact type, so a search by type looks only at
// components that can match instead of casting every component of every object. Which groups
// match a searched type is worked out once per group and type.
class ComponentIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  static void Add(Component& c);
  static void Remove(Component& c);

  // The components of each group whose type is T or derives from it.
  template <class T, class Fn>
  static void ForEachOfType(Fn&& fn) {
    for (uint32_t group : GroupsOf<T>())
      for (Component* c : groups_[group].items) fn(*c);
  }

 private:
  struct Group {
    std::vector<Component*> items;
  };

  template <class T>
  static const std::vector<uint32_t>& GroupsOf() {
    static std::vector<uint32_t> matching;
    static std::vector<uint32_t> undecided;  // groups that were empty when last looked at
    static size_t known = 0;
    for (; known < groups_.size(); ++known) undecided.push_back(static_cast<uint32_t>(known));
    std::erase_if(undecided, [](uint32_t g) {
      if (groups_[g].items.empty()) return false;
      if (dynamic_cast<T*>(groups_[g].items.front())) matching.push_back(g);
      return true;
    });
    return matching;
  }

  static inline std::vector<Group> groups_;
  static inline TypeMap<uint32_t> groupOf_;
};

}  // namespace engine
