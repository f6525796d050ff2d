// RectTransform layout: size and pivot placement from the parent rect, propagated to child rects.
#include "platform/content/registry.h"
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"

namespace pel {
namespace {
// Keeps each rect's size and local position in step with its parent's rect. The anchor, pivot and
// size setters store their value and call Relayout, which recomputes the size and the anchor
// reference point, moves the object if asked and goes on to the child rects. The anchored position
// is not stored but read as the local position minus anchorRef_, so reads call Sync first in case
// the parent has changed since the last layout.
const RectTransform* ParentRect(const Transform* t) { return dynamic_cast<const RectTransform*>(t->parent()); }
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return Vector2(localPosition()) - anchorRef_; }

Vector2 RectTransform::offsetMin() const {
  Sync();
  // With anchored position 20, size delta 100 and pivot 0.5, the offsets are -30 and 70.
  return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const {
  Sync();
  return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 change = v - offsetMin();
  // Moves the pivot just enough to hold the opposite corner still: raising the minimum by 10 at
  // pivot 0.25 takes 10 off the size and moves the pivot by 7.5.
  Vector2 anchored = anchoredPosition() + change * (Vector2(1, 1) - pivot_);
  sizeDelta_ -= change;
  Relayout(true);
  SetAnchoredPosition(anchored);
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 change = v - offsetMax();
  Vector2 anchored = anchoredPosition() + change * pivot_;
  sizeDelta_ += change;
  Relayout(true);
  SetAnchoredPosition(anchored);
}

// With true the object follows its reference point; with false the local position stays and the
// anchored position reads differently.
void RectTransform::Relayout(bool keepAnchoredPosition) {
  const RectTransform* p = ParentRect(this);
  Vector2 psize = p ? p->size() : Vector2(0, 0);
  // Local positions are measured from the parent's pivot, so its minimum corner is usually
  // negative. Without a parent rect, size and corner are zero and sizeDelta is the whole size.
  Vector2 pmin = p ? Vector2(p->rect().x, p->rect().y) : Vector2(0, 0);
  // A parent 400 wide, anchors 0.25 and 0.75 and a delta of 20 give 400 * 0.5 + 20 = 220.
  Vector2 newSize = psize * (anchorMax_ - anchorMin_) + sizeDelta_;
  Vector2 ref = pmin + psize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  Vector2 shift = ref - anchorRef_;
  anchorRef_ = ref;
  parentSize_ = psize;
  // Must be set before the children are laid out: they ask this rect for its size, and Sync would
  // otherwise start this layout again.
  laidOutParent_ = parent();
  bool sizeChanged = newSize != size_;
  size_ = newSize;
  if (sizeChanged) ++rectVersion_;
  if (keepAnchoredPosition && shift != Vector2(0, 0)) {
    Vector3 lp = localPosition();
    SetLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
  }
  ChildrenRelayout();
}

void RectTransform::ChildrenRelayout() {
  // A plain transform ends the walk, since a rect below it has no parent rect to follow.
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->Relayout(true);
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  // Kept world pose: the anchored position is read against the new parent. Kept local values
  // (instantiating, attaching, SetParent(p, false)): the anchored position and size stay.
  Relayout(!worldPositionStays);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Relayout(true);
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Relayout(true);
}
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
  anchorMin_ = mn;
  anchorMax_ = mx;
  Relayout(true);
}
void RectTransform::SetPivot(Vector2 v) {
  // A new pivot moves rect() even when the size stays, and Relayout bumps the version only for
  // size changes.
  if (v != pivot_) ++rectVersion_;
  pivot_ = v;
  Relayout(true);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  Vector3 lp = localPosition();
  SetLocalPosition({anchorRef_.x + v.x, anchorRef_.y + v.y, lp.z});
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Relayout(true);
}
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  Sync();
  int i = static_cast<int>(axis);
  Vector2 d = sizeDelta_;
  // Solves the size formula of Relayout for the delta: 300 wanted, with 200 from the anchors,
  // gives 100. Sync above makes parentSize_ current.
  d[i] = s - parentSize_[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.y, 0};
}
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  const Matrix4x4& m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1.0f));
}

Vector2 RectTransform::WorldToLocalPoint(const Vector3& world) const {
  // Depth is dropped: a point in front of or behind the rect's plane reads as the point on it.
  Vector3 l = InverseTransformPoint(world);
  return {l.x, l.y};
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::RectTransform) {
  PEL_BASE(pel::Transform);
  // These setters keep the anchored position, so the five values may be applied in any order.
  PEL_PROPERTY("anchorMin", anchorMin, SetAnchorMin);
  PEL_PROPERTY("anchorMax", anchorMax, SetAnchorMax);
  PEL_PROPERTY("pivot", pivot, SetPivot);
  PEL_PROPERTY("sizeDelta", sizeDelta, SetSizeDelta);
  PEL_PROPERTY("anchoredPosition", anchoredPosition, SetAnchoredPosition);
}
