// Ray and RaycastHit: what casts take and what they report.
#pragma once
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ray.h"

namespace pel {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point{0, 0, 0};   ///< world point on the collider's surface
  Vector3 normal{0, 0, 0};  ///< unit surface normal; a mesh reports its triangle's winding normal
  float distance = 0;       ///< along the (normalised) cast direction; for sphere casts, of the centre
  Ref<Collider> collider;
  int triangleIndex = -1;  ///< mesh hits: the triangle, in the mesh's sub-mesh order
  Transform* transform() const;
};

}  // namespace pel
