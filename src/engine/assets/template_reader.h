#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/result.h"

namespace engine {

class GameObject;
class Scene;

// Builds the objects of a document into a scene that should be dormant, so no hook runs before
// the whole tree is there. A document is one object node (a template) or {"objects": [nodes]}
// (a scene); a node is
//   {"name", "tag", "layer", "active", "position", "rotation" (euler degrees), "scale",
//    "components": [{"type": "Camera", "enabled": true, ...fields}], "children": [nodes]}
// Reference fields hold a path inside the document (see object_paths.h), {"template": "Prefabs/X"}
// for another template's root (with "#Type" for one of its components), or null.
// Returns the root objects. On failure the objects built so far stay in the scene, so callers
// build into a scratch scene they drop.
Result<std::vector<GameObject*>> ReadObjectTree(const nlohmann::json& document, const std::string& source,
                                                Scene& scene);

}  // namespace engine
