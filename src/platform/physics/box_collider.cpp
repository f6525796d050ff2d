// BoxCollider: world box from the transform, and its narrow-phase tests.
#include "platform/physics/box_collider.h"

#include "platform/content/registry.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/narrow_phase.h"

namespace pel {

void BoxCollider::SetCenter(const Vector3& c) {
  center_ = c;
  // The cache is keyed on the transform's version alone, which a new centre does not change, so it
  // is invalidated by hand. ShapeChanged then queues the collider for the next tree sync.
  cacheVersion_ = ~0ull;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = s;
  cacheVersion_ = ~0ull;
  ShapeChanged();
}

// Rebuilds the box only when the transform's world version differs from the cached one, so
// repeated queries on a still object reuse it.
detail::Obb BoxCollider::WorldBox() const {
  const Transform* t = transform();
  if (cacheVersion_ != t->worldVersion()) {
    cache_.center = t->TransformPoint(center_);
    cache_.axes = glm::mat3_cast(t->rotation());
    // The absolute value keeps half extents non-negative under mirroring: size 2 with scale -3
    // gives 3.
    cache_.half = glm::abs(size_ * t->lossyScale()) * 0.5f;
    cacheVersion_ = t->worldVersion();
  }
  return cache_;
}

Bounds BoxCollider::bounds() const {
  detail::Aabb b = WorldBox().WorldAabb();
  return Bounds::FromMinMax(b.mn, b.mx);
}

detail::Aabb BoxCollider::TreeBox() const { return WorldBox().WorldAabb().Padded(); }

// The unnamed flag is ignored here and in the tests below, since a box has no inner acceleration
// structure to skip.
bool BoxCollider::RaycastShape(const detail::RayQuery& ray, detail::ShapeHit& hit, bool) const {
  return detail::RayBox(ray, WorldBox(), hit);
}

bool BoxCollider::SweepSphereShape(const detail::RayQuery& ray, float radius, detail::ShapeHit& hit, bool) const {
  return detail::SweepSphereBox(ray, radius, WorldBox(), hit);
}

bool BoxCollider::OverlapsSphereShape(const Vector3& center, float radius, bool) const {
  return detail::SphereBox(center, radius, WorldBox());
}

bool BoxCollider::OverlapsBoxShape(const detail::Obb& box, bool) const { return detail::BoxBox(WorldBox(), box); }

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::BoxCollider) {
  PEL_BASE(pel::Collider);
  PEL_PROPERTY("center", center, SetCenter);
  PEL_PROPERTY("size", size, SetSize);
}
