// Ray and RaycastHit: what casts take and what they report.
#pragma once
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pel {

class Collider;
class Transform;

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  ///< need not be unit length
  Vector3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

struct RaycastHit {
  Vector3 point{0, 0, 0};   ///< world point on the collider's surface
  Vector3 normal{0, 0, 0};  ///< unit surface normal; a mesh reports its triangle's winding normal
  float distance = 0;       ///< along the (normalised) cast direction; for sphere casts, of the centre
  Ref<Collider> collider;
  int triangleIndex = -1;  ///< mesh hits: the triangle, in the mesh's sub-mesh order
  Transform* transform() const;
};

}  // namespace pel
