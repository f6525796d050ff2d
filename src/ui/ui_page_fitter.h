// UIPageFitter: keeps a rect as wide as a page's measured width, at the height it started with.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_page_size_calculator.h"

class UIPageFitter : public pel::Component {
 public:
  pel::Ref<UIPageSizeCalculator> page;
  pel::Ref<pel::RectTransform> rTransform;  ///< its own when unset
  pel::Vector2 size{0, 0};                  ///< remembered at start

 protected:
  void Start() override;
  void Update() override;
};
