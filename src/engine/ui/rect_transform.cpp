/*
 * Keeps a UI rect and its Transform in agreement in both directions. Sync() compares the
 * Transform's local position with the one last written here and, if someone else moved or
 * reparented it, turns that position into a new anchored position; Write() goes the other way and
 * records what it wrote. Setters must therefore sync, change a field and then apply, in that
 * order. The layout pass and layout groups come in through ApplyLayout() and PlaceIn() with the
 * parent's rect in hand, while other calls work it out by climbing the hierarchy.
 */
#include "engine/ui/rect_transform.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layout_generation.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine {

void RectTransform::Reflect(FieldVisitor& v) {
  // Brings anchoredPosition_ up to date before the visitor sees it, in case the Transform was
  // moved since. Values the visitor changes reach the Transform at the next Apply().
  if (attached()) Sync(ParentRect());
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("anchoredPosition", anchoredPosition_);
  v.Field("sizeDelta", sizeDelta_);
  v.Field("pivot", pivot_);
  LayoutGeneration::Bump();
}

RectTransform::~RectTransform() {
  if (!attached()) return;
  // Another RectTransform may have registered itself since; its pointer must stay.
  if (transform().rect_ == this) transform().rect_ = nullptr;
  LayoutGeneration::BumpFor(gameObject());
}

// Whatever position the Transform was given before this component woke, the anchored position
// decides (templates set both).
void RectTransform::Awake() {
  transform().rect_ = this;
  // Makes the Sync() inside Apply() take its first-look branch.
  synced_ = false;
  Apply();
}

// Looks at the direct parent alone: a plain object in between cuts the UI chain, and the rect is
// then measured from an empty one.
RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Recursive through rect() and size(), so the cost grows with depth in the hierarchy.
Rect RectTransform::ParentRect() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect{};
}

Vector2 RectTransform::SizeIn(const Rect& parent) const {
  // Anchors 0.25 and 0.75 in a parent 800 wide span 400; a sizeDelta of 20 makes the width 420.
  // With equal anchors the size is sizeDelta itself.
  return Vector2(parent.width, parent.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::size() const { return SizeIn(ParentRect()); }

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point, in the parent's local space, that the anchored position is measured from.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  // When the anchors are apart, the pivot picks the point between them: 0.25 and 0.75 with pivot
  // 0.5 give 0.5, the middle of the parent.
  const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return Vector2(parent.x, parent.y) + Vector2(parent.width, parent.height) * anchor;
}

// Const, with mutable fields behind it, because merely reading anchoredPosition() may have to take
// in a foreign move.
void RectTransform::Sync(const Rect& parent) const {
  const Vector3 local = transform().localPosition();
  const Vector2 xy(local.x, local.y);
  const Ref<Transform> parentNow(transform().parent());
  if (!synced_) {
    // First look: the anchored position decides, and the Transform is brought in line.
    synced_ = true;
    written_ = AnchorReference(parent) + anchoredPosition_;
    writtenParent_ = parentNow;
    if (xy != written_) transform().SetLocalPosition({written_.x, written_.y, local.z});
    return;
  }
  // The parent is compared too, since the same local position means a different offset under a new
  // parent. If only the parent's rect has changed, neither test holds, the anchored position
  // stands and Write() moves the Transform.
  if (xy != written_ || !(writtenParent_ == parentNow)) {
    anchoredPosition_ = xy - AnchorReference(parent);
    written_ = xy;
    writtenParent_ = parentNow;
  }
}

void RectTransform::Apply(const Rect& parent) {
  Sync(parent);
  Write(parent);
  LayoutGeneration::Bump();
}

void RectTransform::Write(const Rect& parent) {
  const Vector2 target = AnchorReference(parent) + anchoredPosition_;
  const Vector3 local = transform().localPosition();
  if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target.x, target.y, local.z});
  // Recorded even when the Transform was already there, or the next Sync() would compare with a
  // stale position.
  written_ = target;
  writtenParent_ = Ref<Transform>(transform().parent());
}

Rect RectTransform::ApplyLayout(const Rect& parentRect) {
  Apply(parentRect);
  const Vector2 s = SizeIn(parentRect);
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::PlaceIn(const Rect& parent, const Rect& cell) {
  const Vector2 size(cell.width, cell.height);
  // For a parent rect of 200 by 100 at (-100, -50), a cell of 40 by 30 at (-90, 10) and a centred
  // pivot, the pivot lands at (-70, 25). Measured from the top-left corner (-100, 50), the
  // anchored position is (30, -25).
  const Vector2 pivotAt(cell.x + pivot_.x * cell.width, cell.y + pivot_.y * cell.height);
  const Vector2 position = pivotAt - Vector2(parent.x, parent.y + parent.height);
  // Groups arrange again every frame; only a change is news to the layout.
  if (anchorMin_ != Vector2(0, 1) || anchorMax_ != Vector2(0, 1) || sizeDelta_ != size || anchoredPosition_ != position)
    LayoutGeneration::Bump();
  anchorMin_ = anchorMax_ = {0, 1};
  sizeDelta_ = size;
  anchoredPosition_ = position;
  // There is no Sync() on this path: the group's placement overrides any position written from
  // outside, and the first look must not run later.
  synced_ = true;
  Write(parent);
}

Vector2 RectTransform::anchoredPosition() const {
  Sync(ParentRect());
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  const Rect parent = ParentRect();
  // Takes in a foreign move now, so that the Sync() inside Apply() finds nothing new and leaves v
  // alone.
  Sync(parent);
  anchoredPosition_ = v;
  Apply(parent);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  const Rect parent = ParentRect();
  // Must come before the anchors change: a foreign position has to be converted with the old
  // anchors. The other setters follow the same order.
  Sync(parent);
  anchorMin_ = v;
  Apply(parent);
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  const Rect parent = ParentRect();
  Sync(parent);
  anchorMax_ = v;
  Apply(parent);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  const Rect parent = ParentRect();
  Sync(parent);
  anchorMin_ = min;
  anchorMax_ = max;
  Apply(parent);
}

void RectTransform::SetPivot(const Vector2& v) {
  const Rect parent = ParentRect();
  Sync(parent);
  pivot_ = v;
  Apply(parent);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  const Rect parent = ParentRect();
  Sync(parent);
  sizeDelta_ = v;
  Apply(parent);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& v) {
  // Moves the lower-left corner while the upper-right stays. With pivot 0.5, sizeDelta 100 and
  // position 0, going from -50 to -30 is a change of 20: sizeDelta becomes 80, the position 10,
  // and offsetMax is still 50.
  const Vector2 change = v - offsetMin();
  sizeDelta_ -= change;
  SetAnchoredPosition(anchoredPosition() + change * (Vector2(1, 1) - pivot_));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 change = v - offsetMax();
  sizeDelta_ += change;
  SetAnchoredPosition(anchoredPosition() + change * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  const int i = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  const Rect parent = ParentRect();
  const float parentSize = i == 0 ? parent.width : parent.height;
  // SizeIn() solved for sizeDelta. A width of 300 in a parent 800 wide with anchors 0.5 apart
  // needs 300 - 400 = -100.
  delta[i] = value - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::Stretch() {
  const Rect parent = ParentRect();
  Sync(parent);
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Apply(parent);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  const Transform& t = transform();
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Graphic* RectTransform::graphic() const { return graphic_.get(); }
CanvasGroup* RectTransform::canvasGroup() const { return group_.get(); }
RectMask2D* RectTransform::mask() const { return mask_.get(); }
void RectTransform::Link(Graphic* g) { graphic_ = Ref<Graphic>(g); }
void RectTransform::Link(CanvasGroup* g) { group_ = Ref<CanvasGroup>(g); }
void RectTransform::Link(RectMask2D* m) { mask_ = Ref<RectMask2D>(m); }
LayoutGroup* RectTransform::layoutGroup() const { return layoutGroup_.get(); }
void RectTransform::Link(LayoutGroup* g) { layoutGroup_ = Ref<LayoutGroup>(g); }

RectTransform* CreateUIObject(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name);
  // Parented before the RectTransform exists, so its first sync already counts from this parent
  // and does not see a reparenting.
  if (parent) go->transform().SetParent(parent, false);
  return go->AddComponent<RectTransform>();
}

}  // namespace engine
