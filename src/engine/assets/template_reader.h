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
// A node with "instance": "Prefabs/X" is a copy of that template's root instead, with its own node
// fields read over the copy's, "overrides": {"Child/Path#Type": {fields}, "Child/Path": {node
// fields}} (paths from the copy's root, "#Type" for the root's own component), and any
// "components" and "children" added. References inside the copy point into the copy.
// Reference fields hold a path inside the document (see object_paths.h), {"template": "Prefabs/X"}
// for another template's root (with "#Type" for one of its components), or null.
// Returns the root objects. On failure the objects built so far stay in the scene, so callers
// build into a scratch scene they drop.
Result<std::vector<GameObject*>> ReadObjectTree(const nlohmann::json& document, const std::string& source,
                                                Scene& scene);

}  // namespace engine
