// Slider: a value between minValue and maxValue set by pressing or dragging along its rect.
#pragma once
#include "platform/content/event_hook.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace pel {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;    ///< stretched from the start to the value
  Ref<RectTransform> handleRect;  ///< placed at the value
  bool wholeNumbers = false;
  EventHook<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  /// A pointer is dragging the value.
  bool dragging() const { return dragging_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData&) override { dragging_ = false; }
  const char* TypeName() const override { return "Slider"; }

 protected:
  void OnEnable() override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FromPointer(const PointerEventData& e);
  float min_ = 0, max_ = 1, value_ = 0;
  bool dragging_ = false;
};

}  // namespace pel
