#pragma once

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Graphic;
class CanvasGroup;
class RectMask2D;
class LayoutGroup;

// The rectangle of a UI element, beside its Transform. The rect's size comes from the parent
// rect and the anchors; anchoredPosition is the pivot's offset from the anchor reference point.
// The Transform's local position follows from these, and a local position written by anyone
// else (a move tween, a world-space SetPosition) is taken back as the new anchored position.
// Under a screen-space canvas, world space is screen pixels.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  ~RectTransform() override;
  void Reflect(FieldVisitor& v) override;
  void Awake() override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);

  // Edges relative to the anchors: offsetMin is the lower-left corner's, offsetMax the upper-right's.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  // Keeps the anchors and makes the rect this size along one axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Fills the parent: anchors at its corners, no offsets.
  void Stretch();

  // The rect in its own local space; its origin is the pivot.
  Rect rect() const;
  Vector2 size() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;

  RectTransform* parentRect() const;

  // Layout pass, parents first: with the parent's rect already known, writes the Transform's
  // local position from the anchors and returns this rect.
  Rect ApplyLayout(const Rect& parentRect);
  // For layout groups: anchors at the parent's top-left corner and the rect over cell, both in
  // the parent's local space.
  void PlaceIn(const Rect& parentRect, const Rect& cell);

  // Widgets of this object, found without a component search by the layout walk.
  Graphic* graphic() const;
  CanvasGroup* canvasGroup() const;
  RectMask2D* mask() const;
  void Link(Graphic* g);
  void Link(CanvasGroup* g);
  void Link(RectMask2D* m);
  LayoutGroup* layoutGroup() const;
  void Link(LayoutGroup* g);

 private:
  // The parent's rect, or an empty one at the origin without a parent rect.
  Rect ParentRect() const;
  Vector2 SizeIn(const Rect& parent) const;
  Vector2 AnchorReference(const Rect& parent) const;
  void Sync(const Rect& parent) const;
  void Apply(const Rect& parent);
  void Write(const Rect& parent);
  void Apply() { Apply(ParentRect()); }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_{0, 0};
  mutable Vector2 written_{0, 0};  // the local position this component last wrote
  mutable Ref<Transform> writtenParent_;  // and the parent it was written under
  mutable bool synced_ = false;
  Ref<Graphic> graphic_;
  Ref<CanvasGroup> group_;
  Ref<RectMask2D> mask_;
  Ref<LayoutGroup> layoutGroup_;
};

// Makes a UI object: a GameObject with a RectTransform, under parent when given.
RectTransform* CreateUIObject(const std::string& name, Transform* parent = nullptr);

}  // namespace engine
