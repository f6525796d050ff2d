// World-space shape records the narrow phase works on: boxes, spheres, rays and hits.
#pragma once
#include <algorithm>
#include <limits>

#include "platform/core/math.h"

namespace pel::detail {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Aabb {
  Vector3 mn{kInf};
  Vector3 mx{-kInf};
  bool Overlaps(const Aabb& o) const {
    return mn.x <= o.mx.x && mx.x >= o.mn.x && mn.y <= o.mx.y && mx.y >= o.mn.y && mn.z <= o.mx.z &&
           mx.z >= o.mn.z;
  }
  bool Contains(const Aabb& o) const {
    return mn.x <= o.mn.x && mn.y <= o.mn.y && mn.z <= o.mn.z && mx.x >= o.mx.x && mx.y >= o.mx.y &&
           mx.z >= o.mx.z;
  }
  void Add(const Vector3& p) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  void Add(const Aabb& b) {
    mn = glm::min(mn, b.mn);
    mx = glm::max(mx, b.mx);
  }
  Aabb Expanded(const Vector3& e) const { return {mn - e, mx + e}; }
  float Area() const {
    Vector3 d = mx - mn;
    return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
  }
  /// Grown by a hair so float rounding of what it bounds never falls outside.
  Aabb Padded() const;
};

Aabb Union(const Aabb& a, const Aabb& b);

/// Oriented box: centre, unit axes (columns of the rotation) and half extents along them.
struct Obb {
  Vector3 center{0};
  glm::mat3 axes{1.0f};
  Vector3 half{0};
  Aabb WorldAabb() const;
  Vector3 ToLocal(const Vector3& p) const { return glm::transpose(axes) * (p - center); }
  Vector3 ToLocalDir(const Vector3& d) const { return glm::transpose(axes) * d; }
};

/// Ray with a unit direction, tested up to maxT.
struct RayQuery {
  Vector3 origin{0};
  Vector3 dir{0, 0, 1};
  float maxT = kInf;
};

/// A hit on one shape: distance along the ray, point and normal in world space.
struct ShapeHit {
  float t = kInf;
  Vector3 point{0};
  Vector3 normal{0};
  int triangle = -1;
};

/// Slab entry of a ray (inverse direction given) into a box grown by `grow`, or +inf when it
/// misses within [0, maxT].
inline float RayAabbEntry(const Aabb& box, const Vector3& grow, const Vector3& origin, const Vector3& invDir,
                          float maxT) {
  Vector3 t1 = (box.mn - grow - origin) * invDir;
  Vector3 t2 = (box.mx + grow - origin) * invDir;
  Vector3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
  float enter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
  float exit = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
  return enter <= exit ? enter : kInf;
}
/// Inverse of a direction with zero components nudged so slab tests stay free of NaN.
Vector3 SafeInverse(const Vector3& d);

}  // namespace pel::detail
