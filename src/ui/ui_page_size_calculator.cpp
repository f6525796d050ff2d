// UIPageSizeCalculator: the widest of its rows.
#include "ui/ui_page_size_calculator.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/core/log.h"

// Takes the maximum of the rows' x size deltas, starting from minimalX, so a page with no set rows
// reports minimalX. With minimalX 300, rows of 280 and 420 give 420.
float UIPageSizeCalculator::GetWidth() const {
  float w = minimalX;
  for (const auto& e : elements)
    if (const UICombinedElement* c = e.get()) w = std::max(w, c->GetSizeDelta().x);
  return w;
}

void UIPageSizeCalculator::LogSize() const {
  pel::Log::Info("[ui] " + gameObject()->name + ": page width " + std::to_string(GetWidth()));
}

PEL_REGISTER_COMPONENT(UIPageSizeCalculator) {
  PEL_FIELD(elements);
  PEL_FIELD(minimalX);
  PEL_METHOD(LogSize);
}
