// UIElementOverrideSize: the size a combined element counts for this element instead of its own.
#pragma once
#include "platform/core/core.h"

class UIElementOverrideSize : public pel::Component {
 public:
  pel::Vector2 size{0, 0};
};
