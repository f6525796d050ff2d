// RectMask: clips the graphics below it to its rect (axis-aligned in canvas space); pointers outside miss them.
#pragma once
#include "platform/core/component.h"

namespace pel {

class RectMask : public Component {
 public:
  const char* TypeName() const override { return "RectMask"; }
};

}  // namespace pel
