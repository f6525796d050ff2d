// Ray: an origin and a unit direction, as cameras cast through screen points.
#pragma once
#include "platform/core/math.h"

namespace pel {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  ///< unit length

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pel
