/*
 * Owns a scene's objects in arrival order and moves whole trees between scenes. Each object
 * remembers its slot in the list, so Release finds it without searching and leaves a null behind;
 * the readers first close those gaps and renumber what remains.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() {
  // Children before parents so no transform outlives its children's links.
  while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::Create(const std::string& name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, name));
  GameObject* object = owned.get();
  Append(std::move(owned));
  if (parent) {
    object->transform_->parent_ = parent;
    parent->children_.push_back(object->transform_);
    if (&parent->gameObject().scene() != this) object->OnParentChanged(false);
  }
  if (live_ && object->activeInHierarchy()) Runtime::Current().ActivateTree(*object);
  return object;
}

void Scene::Append(std::unique_ptr<GameObject> object) {
  // Holes count towards the slot number, which holds until CloseHoles renumbers.
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

const std::vector<std::unique_ptr<GameObject>>& Scene::objects() const {
  CloseHoles();
  return objects_;
}

void Scene::CloseHoles() const {
  if (holes_ == 0) return;
  // Erasing keeps the order, so numbers still grow with arrival: slots 0, 2 and 3 become 0, 1 and
  // 2.
  std::erase(objects_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
  holes_ = 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  CloseHoles();
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->destroyed()) roots.push_back(o.get());
  return roots;
}

// Counts the roots ahead of the object, including those queued for destruction, which
// GetRootGameObjects leaves out.
size_t Scene::RootIndex(const GameObject& object) const {
  CloseHoles();
  size_t index = 0;
  for (auto& o : objects_) {
    if (o.get() == &object) return index;
    if (!o->transform().parent()) ++index;
  }
  return index;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  const size_t i = object.sceneIndex_;
  // The slot is checked against the object, so one that is not in this list yields null and adds
  // no hole.
  if (i >= objects_.size() || objects_[i].get() != &object) return nullptr;
  ++holes_;
  return std::move(objects_[i]);
}

void Scene::Adopt(GameObject& root) {
  if (root.scene_ == this) return;
  // Read before the move, because the answer depends on whether the owning scene is live.
  const bool wasActive = root.activeInHierarchy();
  MoveTree(root);
  const bool nowActive = root.activeInHierarchy();
  if (wasActive && !nowActive) Runtime::Current().DeactivateTree(root);
  if (!wasActive && nowActive) Runtime::Current().ActivateTree(root);
}

void Scene::MoveTree(GameObject& root) {
  if (root.scene_ == this) return;
  Scene& from = *root.scene_;
  // The list grows while it is walked, hence the index loop. Parents come before their children,
  // so the destructor's back-to-front order still frees children first.
  std::vector<GameObject*> tree{&root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
  for (GameObject* o : tree) {
    Append(from.Release(*o));
    o->scene_ = this;
  }
}

}  // namespace engine
