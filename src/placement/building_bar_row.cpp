// BuildingBarRow: the row layout, every frame after the buttons refreshed.
#include "placement/building_bar_row.h"

#include "platform/content/registry.h"

// Measures the active children first, then places them from left to right around the centre and
// sizes the background from the same total.
void BuildingBarRow::LateUpdate() {
  std::vector<pel::RectTransform*> shown;
  float width = 0;
  for (pel::Transform* child : transform()->children()) {
    auto* rect = dynamic_cast<pel::RectTransform*>(child);
    if (!rect || !child->gameObject()->activeSelf()) continue;
    if (!shown.empty()) width += fSpacing;
    width += rect->width();
    shown.push_back(rect);
  }
  float x = -width * 0.5f;
  for (pel::RectTransform* rect : shown) {
    const float w = rect->width();
    // The anchored position is where the pivot sits: a lone button 100 wide starts at x = -50, and
    // a pivot of 0.5 puts it at 0.
    rect->SetAnchoredPosition({x + w * (rect->pivot().x), rect->anchoredPosition().y});
    x += w + fSpacing;
  }
  if (pel::RectTransform* bg = rectBackground.get()) {
    bg->gameObject()->SetActive(!shown.empty());
    bg->SetWidth(width + 2 * fPadding);
  }
}

PEL_REGISTER_COMPONENT(BuildingBarRow) {
  PEL_FIELD(fSpacing);
  PEL_FIELD(fPadding);
  PEL_FIELD(rectBackground);
}
