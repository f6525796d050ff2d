// UIFitRectTransform: takes a reference rect's size plus padding every frame.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"

class UIFitRectTransform : public pel::Component {
 public:
  pel::Ref<pel::RectTransform> reference;
  pel::Vector2 paddingXY{0, 0};

 protected:
  void Update() override;
};
