#pragma once

#include <string_view>
#include <vector>

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

// Position, rotation and scale in a hierarchy. Every GameObject has exactly one.
class Transform : public Component {
 public:
  void Reflect(FieldVisitor& v) override;

  Transform* parent() const { return parent_; }
  // Moves under a new parent (nullptr: the scene root). worldPositionStays keeps the world pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;
  // Finds a descendant by name or by a path of names separated by '/', e.g. "Body/Head".
  Transform* Find(std::string_view path) const;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  const Matrix4x4& localToWorldMatrix() const;
  // Moves each time localToWorldMatrix() is worked out anew; read it after that call.
  uint64_t worldVersion() const { return worldVersion_; }
  Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

  // The UI rect beside this transform, once it has woken; nullptr for objects outside the UI.
  RectTransform* rectTransform() const { return rect_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Runtime;
  friend class RectTransform;
  void MarkDirty();
  void DetachFromParent();
  // A UI object's layout inputs changed.
  void LayoutChanged() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4x4 world_{1.0f};
  mutable bool dirty_ = true;
  mutable uint64_t worldVersion_ = 0;
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
