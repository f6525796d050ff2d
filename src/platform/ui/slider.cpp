// Slider: value clamping and rounding, pointer mapping along the track and fill/handle placement.
#include "platform/content/registry.h"
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace pel {

// Keeps a value within a range and mirrors it in the anchors of the fill and handle. Pointer
// presses and drags become a 0..1 position along the track, which SetNormalizedValue maps to the
// range; from there every change goes through Set, which clamps, stores, redraws and optionally
// notifies. The bounds may be given in either order, as clamping sorts them first.
float Slider::Clamped(float v) const {
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = RoundHalfEven(v);  // halves to even, as everywhere in the engine
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  // An equal value still redraws, because the range may have moved: 5 in 0..10 sits at 0.5, but at
  // 0.25 once the maximum is 20. Listeners are not called.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  // Stored and drawn before notifying, so a listener that reads or sets the slider meets the new
  // state.
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetMinValue(float v) {
  min_ = v;
  // Re-clamps the current value: raising the minimum to 3 with the value at 2 moves it to 3 and
  // notifies.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  return InverseLerp(min_, max_, value_);
}
void Slider::SetNormalizedValue(float t) { SetValue(LerpUnclamped(min_, max_, Clamp01(t))); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (fillRect) {
    Vector2 mn(0, 0), mx(1, 1);
    // Reversed directions grow from the far end: t = 0.3 gives anchors 0.7..1 instead of 0..0.3.
    if (reverse) mn[axis] = 1 - t;
    else mx[axis] = t;
    fillRect->SetAnchors(mn, mx);
  }
  if (handleRect) {
    Vector2 mn(0, 0), mx(1, 1);
    // Equal anchors pin the handle to one point along the axis while it spans the track across it.
    mn[axis] = mx[axis] = reverse ? 1 - t : t;
    handleRect->SetAnchors(mn, mx);
  }
}

void Slider::FromPointer(const PointerEventData& e) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  Canvas* cv = gameObject()->GetComponentInParent<Canvas>();
  if (!rt || !cv) return;
  // The track is the fill's parent when there is one, else the slider itself.
  RectTransform* track = rt;
  if (fillRect && fillRect->parent())
    if (auto* p = dynamic_cast<RectTransform*>(fillRect->parent())) track = p;
  Vector2 local = track->WorldToLocalPoint(cv->ScreenToWorldOnPlane(e.position));
  Rect r = track->rect();
  int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  float len = axis == 0 ? r.width : r.height;
  if (len <= 0) return;
  // With a track from -100 and 200 long, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  float t = Clamp01((local[axis] - r.position()[axis]) / len);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  dragging_ = true;
  FromPointer(e);
}

void Slider::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  if (e.button == PointerButton::Left) dragging_ = false;
}

void Slider::OnDrag(PointerEventData& e) {
  // Checked on each move, so a slider disabled in mid-drag stops changing.
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  dragging_ = true;
  FromPointer(e);
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::Slider::Direction) {
  PEL_VALUE(LeftToRight);
  PEL_VALUE(RightToLeft);
  PEL_VALUE(BottomToTop);
  PEL_VALUE(TopToBottom);
}
PEL_REGISTER_COMPONENT(pel::Slider) {
  PEL_BASE(pel::Selectable);
  PEL_FIELD(direction);
  PEL_FIELD(fillRect);
  PEL_FIELD(handleRect);
  PEL_FIELD(wholeNumbers);
  PEL_PROPERTY("minValue", minValue, SetMinValue);
  PEL_PROPERTY("maxValue", maxValue, SetMaxValue);
  // Writes through this property do not raise onValueChanged, unlike the SetValue method below.
  PEL_PROPERTY("value", value, SetValueWithoutNotify);
  PEL_FIELD(onValueChanged);
  PEL_METHOD(SetValue);
}
