/*
 * Keeps a scene object's components, active state and place under a parent in step with the
 * runtime. Whether an object counts as active is computed lazily up the parent chain and cached,
 * and SetActive drops that cache. A change that flips the effective state ends in ActivateTree or
 * DeactivateTree, while destruction requests are only queued on the runtime.
 */
#include "engine/scene/game_object.h"

#include "engine/assets/component_registry.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/component_index.h"
#include "engine/scene/layout_generation.h"
#include "engine/scene/scene.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name) {
  return Runtime::Current().scenes().activeScene().Create(name);
}

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
  auto t = std::unique_ptr<Transform>(new Transform());
  t->gameObject_ = this;
  transform_ = t.get();
  ComponentIndex::Add(*t);
  // The transform takes slot 0; the destructor counts on that to free it last.
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go before the transform, which they may still reach in their destructors.
  while (components_.size() > 1) components_.pop_back();
}

bool GameObject::activeInHierarchy() const { return scene_->live() && HierarchyActive(); }

bool GameObject::HierarchyActive() const {
  if (!hierarchyKnown_) {
    const Transform* parent = transform_->parent();
    // An object switched off itself is inactive whatever its parents are, so the parent is not
    // asked and may stay unknown.
    hierarchyActive_ = activeSelf_ && (!parent || parent->gameObject().HierarchyActive());
    hierarchyKnown_ = true;
  }
  return hierarchyActive_;
}

// A known value always has known ancestors, so an unknown one has only unknown descendants.
void GameObject::ForgetHierarchyActive() {
  if (!hierarchyKnown_) return;
  hierarchyKnown_ = false;
  for (Transform* child : transform_->children()) child->gameObject().ForgetHierarchyActive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
  activeSelf_ = active;
  ForgetHierarchyActive();
  if (transform_->rectTransform()) LayoutGeneration::Bump();
  // Under an inactive parent or in a dormant scene the effective state has not changed, so no hook
  // is due.
  if (!parentActive || !scene_->live()) return;
  if (active)
    Runtime::Current().ActivateTree(*this);
  else
    Runtime::Current().DeactivateTree(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  ComponentIndex::Add(*c);
  // The templated AddComponent has already set the hooks from T; a component still marked unknown
  // is looked up by its dynamic type.
  if (c->frameHooks_ == Component::kHooksUnknown) c->frameHooks_ = ComponentRegistry::Instance().FrameHooksOf(typeid(*c));
  components_.push_back(std::move(component));
  if (scene_->live()) Runtime::Current().OnComponentAttached(*c);
  return c;
}

// The caller passes the state from before the link changed, since it can no longer be worked out
// here.
void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  Transform* parent = transform_->parent();
  // A child lives in its parent's scene. Hooks wait until the parent link is in place, so an
  // object from a dormant scene neither wakes under an inactive parent nor before it has one.
  if (parent && &parent->gameObject().scene() != scene_) parent->gameObject().scene().MoveTree(*this);
  const bool nowActive = activeInHierarchy();
  if (wasActiveInHierarchy && !nowActive) Runtime::Current().DeactivateTree(*this);
  if (!wasActiveInHierarchy && nowActive) Runtime::Current().ActivateTree(*this);
}

size_t GameObject::SceneRootIndex() const { return scene_->RootIndex(*this); }

void Destroy(GameObject* object, float delaySeconds) {
  if (object) Runtime::Current().QueueDestroy(*object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
  if (component) Runtime::Current().QueueDestroy(*component, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Adopt moves only the tree below the object, so a child's parent would be left behind in
  // another scene.
  if (object->transform().parent()) {
    Log::Warn("DontDestroyOnLoad only works for root objects: '" + object->name() + "'");
    return;
  }
  Runtime::Current().scenes().dontDestroyOnLoadScene().Adopt(*object);
}

}  // namespace engine
