// Axis-aligned bounding box.
#pragma once
#include <algorithm>

#include "platform/core/math.h"

namespace pel {

// Stores a box as centre and half size and derives the corners on demand. The growing operations
// go through the corners and rebuild the box from them. A default box is the single point at the
// origin, not an empty box, so encapsulating (4, 0, 0) gives a box from 0 to 4 on x.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  ///< half the size

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx) { *this = FromMinMax(mn, mx); }
  void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  // The amount is the total growth per axis: Expand(2) moves each face out by 1.
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  bool Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  // Boxes overlap only if their ranges meet on all three axes; shared faces count.
  bool Intersects(const Bounds& b) const {
    Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
  bool operator==(const Bounds&) const = default;
};

}  // namespace pel
