// SphereCollider: world centre and radius from the transform, and its narrow-phase tests.
#include "platform/physics/sphere_collider.h"

#include "platform/content/registry.h"
#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/detail/narrow_phase.h"

namespace pel {

// Keeps a sphere's world centre and radius cached and hands them to the narrow-phase tests. Each
// query calls UpdateCache first, which recomputes only when the transform's world version differs
// from the stored one. The setters reset that stored version, because editing the shape does not
// change the transform.
void SphereCollider::SetCenter(const Vector3& c) {
  center_ = c;
  cacheVersion_ = ~0ull;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  cacheVersion_ = ~0ull;
  ShapeChanged();
}

void SphereCollider::UpdateCache() const {
  const Transform* t = transform();
  // Must run before worldCenter_ or worldRadius_ is read; both are stale until the versions match.
  if (cacheVersion_ == t->worldVersion()) return;
  Vector3 s = glm::abs(t->lossyScale());
  worldCenter_ = t->TransformPoint(center_);
  // Absolute values keep the radius from going negative under mirroring: radius 0.5 with scale (1,
  // -3, 2) gives 1.5.
  worldRadius_ = std::fabs(radius_) * std::max({s.x, s.y, s.z});
  cacheVersion_ = t->worldVersion();
}

Vector3 SphereCollider::worldCenter() const {
  UpdateCache();
  return worldCenter_;
}

float SphereCollider::worldRadius() const {
  UpdateCache();
  return worldRadius_;
}

Bounds SphereCollider::bounds() const {
  UpdateCache();
  // Bounds takes a full size, hence the diameter.
  return Bounds(worldCenter_, Vector3(2 * worldRadius_));
}

detail::Aabb SphereCollider::TreeBox() const {
  UpdateCache();
  // Subtracting a scalar moves all three axes, giving the two opposite corners.
  return detail::Aabb{worldCenter_ - worldRadius_, worldCenter_ + worldRadius_}.Padded();
}

bool SphereCollider::RaycastShape(const detail::RayQuery& ray, detail::ShapeHit& hit, bool) const {
  UpdateCache();
  return detail::RaySphere(ray, worldCenter_, worldRadius_, hit);
}

bool SphereCollider::SweepSphereShape(const detail::RayQuery& ray, float radius, detail::ShapeHit& hit,
                                      bool) const {
  UpdateCache();
  return detail::SweepSphereSphere(ray, radius, worldCenter_, worldRadius_, hit);
}

bool SphereCollider::OverlapsSphereShape(const Vector3& center, float radius, bool) const {
  UpdateCache();
  return detail::SphereSphere(worldCenter_, worldRadius_, center, radius);
}

bool SphereCollider::OverlapsBoxShape(const detail::Obb& box, bool) const {
  UpdateCache();
  return detail::SphereBox(worldCenter_, worldRadius_, box);
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::SphereCollider) {
  PEL_BASE(pel::Collider);
  PEL_PROPERTY("center", center, SetCenter);
  PEL_PROPERTY("radius", radius, SetRadius);
}
