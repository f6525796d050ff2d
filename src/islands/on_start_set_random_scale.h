// OnStartSetRandomScale: multiplies its object's scale by a random factor at start.
#pragma once
#include "platform/core/core.h"

class OnStartSetRandomScale : public pel::Component {
 public:
  pel::Vector2 v2MinMaxScaleMultiplier{0.9f, 1.1f};

 protected:
  void Start() override;
};
