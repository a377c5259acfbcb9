#pragma once

#include <concepts>

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Copies an object tree, a live one or a template's dormant original: names (the root becomes
// "<name>(Clone)", children keep theirs), tags, layers, active flags, transforms, and every
// registered component with its reflected fields. References to objects and components inside
// the copied tree point at their copies; references elsewhere are kept. The copy is built
// dormant and wakes as a whole, so each Awake sees every field of the tree already set.
//
// It goes under parent (into the parent's scene), else to the roots of the active scene. Without
// a parent the copy takes the original's world pose; under one it keeps the original's local
// pose, or its world pose when worldPositionStays.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
// At a world position and rotation, keeping the original's local scale.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// To the roots of a given scene, e.g. the one a scene builder is filling (not yet the active one).
GameObject* Instantiate(const GameObject& original, Scene& scene);

struct InstantiatePlacement {
  Transform* parent = nullptr;
  Scene* scene = nullptr;  // without a parent; nullptr: the active scene
  bool worldPositionStays = false;
  const Vector3* position = nullptr;  // with rotation: a world pose for the copy
  const Quaternion* rotation = nullptr;
};
// The general form. When part is an object or component of the original tree, *partCopy is set to
// its copy.
GameObject* InstantiateTree(const GameObject& original, const InstantiatePlacement& placement,
                            const Object* part = nullptr, Object** partCopy = nullptr);

// Copies the component's object (with its children) and returns the copy's component.
template <class T>
  requires std::derived_from<T, Component>
T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false) {
  Object* copy = nullptr;
  InstantiateTree(original.gameObject(), {parent, nullptr, worldPositionStays}, &original, &copy);
  return static_cast<T*>(copy);
}

template <class T>
  requires std::derived_from<T, Component>
T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  Object* copy = nullptr;
  InstantiateTree(original.gameObject(), {parent, nullptr, false, &position, &rotation}, &original, &copy);
  return static_cast<T*>(copy);
}

}  // namespace engine
