// UITextBackground: a panel that follows a label on screen, a little larger and offset.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"

class UITextBackground : public pel::Component {
 public:
  pel::Ref<pel::RectTransform> transTarget;
  float fPadding = 5;
  pel::Vector3 v3Offset{1, -1, 0};

 protected:
  void Update() override;
};
