// Ray: an origin and a direction, as collision casts take them and cameras cast them through
// screen points.
#pragma once
#include "platform/core/math.h"

namespace pel {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  ///< unit length when built by the constructor; casts normalise it anyway

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + Normalized(direction) * distance; }
};

}  // namespace pel
