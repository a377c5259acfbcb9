#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// The template document of an object tree (the format ReadObjectTree reads), for saving and
// inspection. Members equal to their defaults are left out, so a sparse template comes back as it
// was written. References inside the tree become relative paths, references to template roots
// {"template": path}, other references null.
nlohmann::json WriteObjectTree(const GameObject& root);

}  // namespace engine
