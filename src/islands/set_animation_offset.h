// SetAnimationOffset: gives its object a random animation phase at start, then switches itself off.
#pragma once
#include "platform/core/core.h"

class SetAnimationOffset : public pel::Component {
 public:
  static constexpr const char* kOffsetProperty = "_AnimOffset";

 protected:
  void Start() override;
};
