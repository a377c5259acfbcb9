/*
 * Walks and builds the slash-separated paths by which objects of a tree refer to each other.
 * Finding goes one name at a time from a start object or the given roots, and building compares
 * the two objects' chains of ancestors.
 */
#include "engine/assets/object_paths.h"

#include <vector>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Looks at direct children only; of several with the same name the first wins.
GameObject* ChildNamed(const Transform& parent, std::string_view name) {
  for (Transform* c : parent.children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

// From the root down to the object itself, so the chain is never empty.
std::vector<const GameObject*> Lineage(const GameObject& o) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &o.transform(); t; t = t->parent()) chain.insert(chain.begin(), &t->gameObject());
  return chain;
}

}  // namespace

// Both parts are views into path, whose text must outlive them. "#Camera" gives an empty object
// part, which means the start object itself.
RefPath SplitRefPath(std::string_view path) {
  const size_t hash = path.find('#');
  if (hash == std::string_view::npos) return {path, {}};
  return {path.substr(0, hash), path.substr(hash + 1)};
}

GameObject* FindObjectByPath(GameObject& from, std::string_view path, std::span<GameObject* const> roots) {
  GameObject* at = &from;
  bool atTop = false;  // before the first name of a "/..." path
  if (!path.empty() && path[0] == '/') {
    atTop = true;
    path.remove_prefix(1);
  }
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skipping empty parts makes "A//B" and "A/B/" work like "A/B" and "A/B".
    if (part.empty() || part == ".") continue;
    if (atTop) {
      at = nullptr;
      for (GameObject* root : roots)
        if (root->name() == part) {
          at = root;
          break;
        }
      atTop = false;
    } else if (part == "..") {
      Transform* parent = at->transform().parent();
      // A ".." above a root leads nowhere and ends the search.
      at = parent ? &parent->gameObject() : nullptr;
    } else {
      at = ChildNamed(at->transform(), part);
    }
    if (!at) return nullptr;
  }
  // A lone "/" names no root, so it finds nothing.
  return atTop ? nullptr : at;
}

std::string ObjectPathBetween(const GameObject& from, const GameObject& to) {
  if (&from == &to) return ".";
  const auto up = Lineage(from), down = Lineage(to);
  // Without a shared root no ".." can lead across, so the path starts from the root's name.
  if (up.front() != down.front()) {
    std::string path;
    for (const GameObject* o : down) path += "/" + o->name();
    return path;
  }
  size_t common = 0;
  while (common < up.size() && common < down.size() && up[common] == down[common]) ++common;
  std::string path;
  // One ".." for each level below the last shared ancestor, then the names down to the target.
  // From Root/A/B to Root/C, common is 1, which gives "../.." and then "../../C".
  for (size_t i = common; i < up.size(); ++i) path += path.empty() ? ".." : "/..";
  for (size_t i = common; i < down.size(); ++i) path += (path.empty() ? "" : "/") + down[i]->name();
  return path;
}

}  // namespace engine
