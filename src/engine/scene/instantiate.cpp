/*
 * Copies an object tree in two passes inside a private dormant scene, then hands the finished root
 * to its destination. The first pass creates objects, transforms and components and records each
 * original with its copy; the second copies fields, using that map for references inside the tree.
 * The root is renamed and posed, and the requested part looked up, before joining a live scene can
 * run any hook.
 */
#include "engine/scene/instantiate.h"

#include <set>
#include <typeindex>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_copier.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Logs once per component type, since the set is static and insert reports whether the type is
// new.
void WarnUnregistered(const Component& c) {
  static std::set<std::type_index> warned;
  if (warned.insert(typeid(c)).second)
    Log::Warn(std::string("Instantiate: a component of '") + c.gameObject().name() + "' (" + typeid(c).name() +
              ") has no registered type and is not copied");
}

// Builds the copy in a dormant scene of its own: objects and components first, so that the
// field copies can remap references anywhere in the tree.
class TreeCopy {
 public:
  GameObject* Build(const GameObject& original) {
    GameObject* root = CopyObject(original, nullptr);
    // The map is complete here; copying fields any earlier could miss objects that come later in
    // the tree.
    map_.Seal();
    FieldCopier fields;
    for (auto& [from, to] : components_) fields.Copy(*from, *to, map_);
    return root;
  }
  Scene& scratch() { return scratch_; }
  Object* CopyOf(const Object* original) const { return map_.Find(original); }

 private:
  GameObject* CopyObject(const GameObject& original, Transform* parent) {
    GameObject* copy = scratch_.Create(original.name(), parent);
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    // The scratch scene is dormant, so this sets the flag without running hooks.
    copy->SetActive(original.activeSelf());
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    map_.Add(&original, copy);
    map_.Add(&from, &to);
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (auto& c : original.components()) {
      if (c.get() == &from) continue;
      const ComponentRegistry::Entry* type = registry.Find(typeid(*c));
      if (!type) {
        WarnUnregistered(*c);
        continue;
      }
      Component* component = copy->AddComponent(type->create());
      component->SetEnabled(c->enabled());
      map_.Add(c.get(), component);
      components_.emplace_back(c.get(), component);
    }
    // Each parent exists before its children, and siblings are created in order, so the copy keeps
    // the sibling order.
    for (Transform* child : from.children()) CopyObject(child->gameObject(), &to);
    return copy;
  }

  // Whatever is still in here when the TreeCopy goes is freed with it, so the root must move out
  // before InstantiateTree returns.
  Scene scratch_{"Instantiate", -1, false};
  ObjectMap map_;
  std::vector<std::pair<Component*, Component*>> components_;
};

// Divides per axis; an axis with a zero divisor keeps a's value, so (6, 4, 2) by (2, 0, 1) gives
// (3, 4, 2).
Vector3 Divide(const Vector3& a, const Vector3& b) {
  return {b.x != 0 ? a.x / b.x : a.x, b.y != 0 ? a.y / b.y : a.y, b.z != 0 ? a.z / b.z : a.z};
}

// Sets the copy's local pose before it joins its parent, so Awake already sees where it is.
void Place(Transform& copy, const Transform& original, const InstantiatePlacement& p) {
  // With a parent and no world pose asked for, neither branch runs and the copy keeps the local
  // pose set in CopyObject.
  Transform* parent = p.parent;
  if (p.position && p.rotation) {
    copy.SetLocalPosition(parent ? parent->InverseTransformPoint(*p.position) : *p.position);
    copy.SetLocalRotation(parent ? glm::inverse(parent->rotation()) * *p.rotation : *p.rotation);
  } else if (!parent || p.worldPositionStays) {
    const Vector3 position = original.position(), scale = original.lossyScale();
    const Quaternion rotation = original.rotation();
    copy.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    copy.SetLocalRotation(parent ? glm::inverse(parent->rotation()) * rotation : rotation);
    // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
    copy.SetLocalScale(parent ? Divide(scale, parent->lossyScale()) : scale);
  }
}

}  // namespace

// A parent takes precedence over placement.scene, which matters only for a copy that becomes a
// root.
GameObject* InstantiateTree(const GameObject& original, const InstantiatePlacement& placement, const Object* part,
                            Object** partCopy) {
  TreeCopy copy;
  GameObject* root = copy.Build(original);
  root->SetName(original.name() + "(Clone)");
  Place(root->transform(), original.transform(), placement);
  if (partCopy) *partCopy = copy.CopyOf(part);
  // Joining a live scene wakes the whole copy.
  if (placement.parent)
    root->transform().SetParent(placement.parent, false);
  else
    (placement.scene ? *placement.scene : Runtime::Current().scenes().activeScene()).Adopt(*root);
  return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return InstantiateTree(original, {parent, nullptr, worldPositionStays});
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return InstantiateTree(original, {parent, nullptr, false, &position, &rotation});
}

GameObject* Instantiate(const GameObject& original, Scene& scene) { return InstantiateTree(original, {nullptr, &scene}); }

}  // namespace engine
