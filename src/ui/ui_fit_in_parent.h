// UIFitInParent: shrinks its object uniformly when its rect does not fit its parent's (a narrow
// screen, a large UI scale), so a panel never leaves the screen.
#pragma once
#include "platform/core/core.h"

class UIFitInParent : public pel::Component {
 public:
  pel::Vector2 v2Margin{0, 0};  ///< kept free inside the parent, both sides together
  float fMaxScale = 1;

 protected:
  void Update() override;
};
