// UICombinedElement: sums its elements' sizes (or their override sizes).
#include "ui/ui_combined_element.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "ui/ui_element_override_size.h"

// Measures a group of rects as one. GetSizeDelta works the sum out afresh on each call and stores
// nothing; Awake only fills in the component's own rect, which supplies the side that the chosen
// axis does not sum.
void UICombinedElement::Awake() {
  if (!rTransform) rTransform = dynamic_cast<pel::RectTransform*>(transform());
}

pel::Vector2 UICombinedElement::GetSizeDelta() const {
  pel::Vector2 sum{0, 0};
  for (const auto& e : elements) {
    const pel::RectTransform* rt = e.get();
    if (!rt) continue;
    // An override replaces both width and height of the element, even where one of them is zero.
    const UIElementOverrideSize* o = rt->gameObject()->GetComponent<UIElementOverrideSize>();
    sum += o ? o->size : rt->size();
  }
  const pel::RectTransform* own = rTransform ? rTransform.get() : dynamic_cast<const pel::RectTransform*>(transform());
  const pel::Vector2 ownSize = own ? own->size() : pel::Vector2{0, 0};
  // The extra space is added once, not per element, and the minimum is applied last: widths 40 and
  // 60 with extraSpaceX 10 and minimalX 120 sum to 110 and yield 120.
  const float x = std::max(sum.x + extraSpaceX, minimalX), y = std::max(sum.y + extraSpaceY, minimalY);
  switch (axis) {
    case Axis::X: return {x, ownSize.y};
    case Axis::Y: return {ownSize.x, y};
    case Axis::XY: break;
  }
  return {x, y};
}

void UICombinedElement::LogSize() const {
  const pel::Vector2 s = GetSizeDelta();
  pel::Log::Info("[ui] " + gameObject()->name + ": combined size " + std::to_string(s.x) + " x " + std::to_string(s.y));
}

PEL_REGISTER_ENUM(UICombinedElement::Axis) {
  PEL_VALUE(XY);
  PEL_VALUE(X);
  PEL_VALUE(Y);
}
PEL_REGISTER_COMPONENT(UICombinedElement) {
  PEL_FIELD(elements);
  PEL_FIELD(axis);
  PEL_FIELD(extraSpaceX);
  PEL_FIELD(extraSpaceY);
  PEL_FIELD(minimalX);
  PEL_FIELD(minimalY);
  PEL_METHOD(LogSize);
}
