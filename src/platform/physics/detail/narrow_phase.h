// Exact analytic tests between rays, swept spheres, spheres, boxes and triangles (world space).
#pragma once
#include "platform/physics/detail/shapes.h"

namespace pel::detail {

/// Ray against a solid sphere; a ray starting inside does not hit it.
bool RaySphere(const RayQuery& ray, const Vector3& center, float radius, ShapeHit& hit);
/// Ray against a solid box (slabs in the box's frame); a ray starting inside does not hit it.
bool RayBox(const RayQuery& ray, const Obb& box, ShapeHit& hit);
/// Ray against a triangle from either side; any frame (t is kept by affine maps). Writes t.
bool RayTriangle(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b, const Vector3& c,
                 float maxT, float& t);

/// Sphere of radius r swept along the ray: the first touch. Shapes it already overlaps are not hit.
bool SweepSphereSphere(const RayQuery& ray, float r, const Vector3& center, float radius, ShapeHit& hit);
bool SweepSphereBox(const RayQuery& ray, float r, const Obb& box, ShapeHit& hit);
bool SweepSphereTriangle(const RayQuery& ray, float r, const Vector3& a, const Vector3& b, const Vector3& c,
                         ShapeHit& hit);

/// Overlaps; touching counts as overlapping.
bool SphereSphere(const Vector3& c0, float r0, const Vector3& c1, float r1);
bool SphereBox(const Vector3& center, float radius, const Obb& box);
bool SphereTriangle(const Vector3& center, float radius, const Vector3& a, const Vector3& b, const Vector3& c);
bool BoxBox(const Obb& a, const Obb& b);
bool BoxTriangle(const Obb& box, const Vector3& a, const Vector3& b, const Vector3& c);

Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
Vector3 ClosestPointOnBox(const Vector3& p, const Obb& box);

}  // namespace pel::detail
