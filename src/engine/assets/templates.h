#pragma once

#include <map>
#include <memory>
#include <vector>
#include <string>

#include "engine/assets/result.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class GameObject;

// Templates by resource path, each built once into a dormant scene of its own and kept for the
// runtime's life as the original that Instantiate copies. A runtime service.
class TemplateCache {
 public:
  Result<GameObject*> Load(const std::string& path);
  // The resource path of a template's root; nullptr for any other object.
  const std::string* PathOf(const GameObject& object) const;

 private:
  struct Entry {
    std::unique_ptr<Scene> scene;
    GameObject* root;
  };
  std::map<std::string, Entry> loaded_;
  // The templates being built, outermost first: one that refers to itself or is instanced inside
  // itself, directly or not, is an error.
  std::vector<std::string> loading_;
};

// The dormant root of the template at a resource path ("Prefabs/Coin": assets/Prefabs/Coin.json),
// to pass to Instantiate. Errors are logged and returned.
Result<GameObject*> LoadTemplate(const std::string& path);

// Builds the objects of a scene document ({"objects": [...]}, or a single object node) into scene.
// Nothing is added on failure. In a scene builder the scene is still dormant and wakes as a whole.
Result<void> LoadSceneFromTemplate(const std::string& path, Scene& scene);
// A builder for SceneManager::Register that loads the document.
SceneManager::Builder SceneFromTemplate(std::string path);

}  // namespace engine
