// RectTransform: a transform laid out in its parent's rectangle by anchors, pivot, anchored position and size delta.
#pragma once
#include <cstdint>

#include "platform/core/transform.h"
#include "platform/render/rect.h"

namespace pel {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  /// Normalised positions in the parent rect; anchorMin == anchorMax pins, apart stretches.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  /// Normalised point of this rect about which it is placed, scaled and rotated.
  Vector2 pivot() const { return pivot_; }
  /// Pivot position relative to the anchor reference point, in parent units.
  Vector2 anchoredPosition() const;
  /// Size beyond what the anchors give (the whole size when the anchors meet).
  Vector2 sizeDelta() const { return sizeDelta_; }
  /// Lower-left and upper-right corner offsets from the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  /// In local units, relative to the pivot.
  Rect rect() const {
    Sync();
    return Rect(-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y);
  }
  float width() const { return size().x; }
  float height() const { return size().y; }
  Vector2 size() const {
    Sync();
    return size_;
  }
  /// Sets the size along an axis keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetWidth(float w) { SetSizeWithCurrentAnchors(Axis::Horizontal, w); }
  void SetHeight(float h) { SetSizeWithCurrentAnchors(Axis::Vertical, h); }
  void SetSize(Vector2 s) {
    SetWidth(s.x);
    SetHeight(s.y);
  }

  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  void GetLocalCorners(Vector3 out[4]) const;
  /// The point of this rect's local plane under a world point, as a 2D local position.
  Vector2 WorldToLocalPoint(const Vector3& world) const;
  bool ContainsWorldPoint(const Vector3& world) const { return rect().Contains(WorldToLocalPoint(world)); }

  /// Bumped whenever the size or pivot changes (graphics rebuild on it).
  uint64_t rectVersion() const { return rectVersion_; }

 protected:
  void OnParentChanged(bool worldPositionStays) override;

 private:
  void Relayout(bool keepAnchoredPosition);
  // Lays out against a parent not seen yet (a safety net: parent changes announce themselves).
  void Sync() const {
    if (laidOutParent_ != parent()) const_cast<RectTransform*>(this)->Relayout(false);
  }
  void ChildrenRelayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 size_{100, 100};
  Vector2 anchorRef_{0, 0};   // pivot position when anchoredPosition is zero
  Vector2 parentSize_{0, 0};  // parent rect used for the last layout
  const Transform* laidOutParent_ = nullptr;
  uint64_t rectVersion_ = 1;
};

}  // namespace pel
