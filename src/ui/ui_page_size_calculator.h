// UIPageSizeCalculator: a settings page's width: its widest combined row.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "ui/ui_combined_element.h"

class UIPageSizeCalculator : public pel::Component {
 public:
  std::vector<pel::Ref<UICombinedElement>> elements;
  float minimalX = 0;

  /// The largest row width, at least minimalX.
  float GetWidth() const;
  void LogSize() const;
};
