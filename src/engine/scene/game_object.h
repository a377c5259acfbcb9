#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/hierarchy_generation.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

// A named node of a scene: a Transform plus components. Created through Scene::Create or
// GameObject::Create (active scene); owned by its scene; removed with Destroy.
class GameObject : public Object {
 public:
  static constexpr int kDefaultLayer = 0;

  // Creates an object at the root of the active scene.
  static GameObject* Create(const std::string& name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer != layer_) HierarchyGeneration::Bump();
    layer_ = layer;
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  bool destroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    c->frameHooks_ = Component::FrameHooksOf<T>();
    Attach(std::move(owned));
    return c;
  }
  // Adds an already constructed component (used by template loading).
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Index among the root objects of its scene (for objects without a parent).
  size_t SceneRootIndex() const;
  // Where it came into its scene: later arrivals have larger numbers.
  size_t sceneOrder() const { return sceneIndex_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Runtime;
  friend class Component;
  GameObject(Scene& scene, std::string name);

  Component* Attach(std::unique_ptr<Component> component);
  void OnParentChanged(bool wasActiveInHierarchy);
  // Whether this and every ancestor are active, scene aside; cached until one of them changes
  // its active flag or parent.
  bool HierarchyActive() const;
  void ForgetHierarchyActive();
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = kDefaultLayer;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  mutable bool hierarchyActive_ = true;
  mutable bool hierarchyKnown_ = false;
  Scene* scene_;
  size_t sceneIndex_ = 0;  // its slot in the scene's object list
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

// Deferred: the object (with its children) or component goes at the end of the frame; handles
// read as empty from then on. A delay in seconds of scaled time postpones it.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);
// Moves a root object (and its children) to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
