#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Owns a set of objects. A live scene runs its objects; a dormant one (a template being built or
// kept for copying) holds them without any hook running.
class Scene {
 public:
  Scene(std::string name, int buildIndex, bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }

  // Creates an object in this scene, at the root or under parent (which must be in this scene).
  GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  // In the order they came into the scene.
  const std::vector<std::unique_ptr<GameObject>>& objects() const;
  size_t RootIndex(const GameObject& object) const;

  // Moves an object and its descendants into this scene (the object must be a root).
  void Adopt(GameObject& root);

 private:
  friend class Runtime;
  friend class SceneManager;
  friend class GameObject;
  // Moves the tree without running hooks: the caller settles activation.
  void MoveTree(GameObject& root);
  std::unique_ptr<GameObject> Release(GameObject& object);
  void Append(std::unique_ptr<GameObject> object);
  // Releasing leaves a hole; holes are closed, in one pass, before the list is next read.
  void CloseHoles() const;

  std::string name_;
  int buildIndex_;
  bool live_;
  mutable std::vector<std::unique_ptr<GameObject>> objects_;
  mutable size_t holes_ = 0;
};

}  // namespace engine
