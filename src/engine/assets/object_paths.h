#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Paths between the objects of one tree, as templates write references:
//   "Child/Grandchild"   below `from`          "." (or "")   `from` itself
//   "../Sibling/Child"   up, then down         "/Root/Child" from the tree's root objects
// A reference to a component adds "#TypeName" ("Child#Camera").
struct RefPath {
  std::string_view object;  // the object part
  std::string_view type;    // after '#', empty when absent
};
RefPath SplitRefPath(std::string_view path);

// nullptr when no object is there.
GameObject* FindObjectByPath(GameObject& from, std::string_view path, std::span<GameObject* const> roots);
// The relative path from one object to another of the same tree ("/..." when their roots differ).
std::string ObjectPathBetween(const GameObject& from, const GameObject& to);

}  // namespace engine
