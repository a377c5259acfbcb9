/*
 * Stores a local pose per node and works out world values from it on demand. The local setters
 * write a field, mark the subtree dirty and report a layout change when a UI rect is attached; the
 * world setters convert into the parent's space and go through them. The cached world matrix is
 * rebuilt on the next read, parents first, while world rotation and scale are recomputed up the
 * parent chain at every call. Reparenting must keep parent_ and the parent's children_ in step and
 * end by marking the subtree dirty.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_generation.h"
#include "engine/scene/layout_generation.h"

namespace engine {

void Transform::Reflect(FieldVisitor& v) {
  v.Field("localPosition", localPosition_);
  v.Field("localRotation", localRotation_);
  v.Field("localScale", localScale_);
  // A visitor may have written them.
  localRotation_ = glm::normalize(localRotation_);
  MarkDirty();
  LayoutChanged();
}

void Transform::LayoutChanged() const {
  if (rect_) LayoutGeneration::BumpFor(gameObject());
}

// A clean transform always has a clean parent, so a dirty one has only dirty descendants.
void Transform::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Scale is applied first, then rotation, then translation: with scale 2 and position (5,0,0),
    // the local point (1,0,0) lands on (7,0,0).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    // The recursive call cleans the ancestors before this node clears its own flag, which keeps
    // the rule MarkDirty() relies on for its early return.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
    ++worldVersion_;
  }
  return world_;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
  LayoutChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // mat4_cast() gives a pure rotation only for a unit quaternion, so the length is fixed on the
  // way in.
  localRotation_ = glm::normalize(q);
  MarkDirty();
  LayoutChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
  LayoutChanged();
}

// Column 3 of the matrix holds the translation. A root's local position already is its world
// position, so no matrix is needed.
Vector3 Transform::position() const { return parent_ ? Vector3(localToWorldMatrix()[3]) : localPosition_; }

Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// A plain product per axis up the chain; rotations between the levels are ignored, so skew from a
// rotated child under an uneven scale does not show here.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q. With the parent turned 90 degrees and 120 wanted about the same
  // axis, the local turn is 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // A local delta is turned by the world rotation but not scaled: under a 90 degree turn about Y,
  // (0,0,1) moves the object by (1,0,0).
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  const Quaternion q = EulerDegrees(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // The offset from the point is rotated and added back: at (0,0,2), 90 degrees about Y around the
  // origin gives (2,0,0). The axis must have a length, since it is normalised.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 dir = target - position();
  // A target at the object's own position gives no direction to normalise, so the rotation is left
  // as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject().SceneRootIndex();
  auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  // From the back: a parent's children are destroyed last first.
  auto& s = parent_->children_;
  // base() of a reverse iterator points one past the element found, hence the - 1.
  s.erase(std::find(s.rbegin(), s.rend(), this).base() - 1);
  // The clamp comes after the erase, so the old child count is a valid way to ask for the end: of
  // 3 children, index 3 becomes 2.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
  LayoutChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size());
}

// A transform counts as a child of itself; SetParent() needs that to refuse both itself and its
// descendants as the new parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  // Each part is matched against direct children only, and the first child of that name is taken
  // without backtracking. "Body/Head" looks for Body here, then Head under it; an empty path
  // returns this transform.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  // From the back: a parent's children are destroyed last first.
  auto& s = parent_->children_;
  s.erase(std::find(s.rbegin(), s.rend(), this).base() - 1);
  parent_ = nullptr;
  HierarchyGeneration::Bump();
  gameObject().ForgetHierarchyActive();
  LayoutChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
  // The world pose and active state must be read while the old parent is still attached.
  const Vector3 p = position();
  const Quaternion r = rotation();
  const Vector3 s = lossyScale();
  const bool wasActive = gameObject().activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  HierarchyGeneration::Bump();
  LayoutChanged();
  gameObject().OnParentChanged(wasActive);
  // The fields are written directly because the whole subtree is marked below anyway. Without
  // worldPositionStays the local values stay, and the object moves with its new parent.
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
    localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * r) : r;
    const Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
    // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's scale is
    // 0 takes the world value, avoiding a division by zero.
    localScale_ = Vector3(ps.x ? s.x / ps.x : s.x, ps.y ? s.y / ps.y : s.y, ps.z ? s.z / ps.z : s.z);
  }
  dirty_ = false;  // force a full re-mark of the subtree
  MarkDirty();
}

}  // namespace engine
