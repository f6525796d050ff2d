// SphereCollider: a sphere of `radius` around `center`; the radius grows with the largest world scale axis.
#pragma once
#include <cstdint>

#include "platform/physics/collider.h"

namespace pel {

// Holds a local sphere that is edited through setters and queried through a lazily refreshed
// world-space copy. The setters have to be used for each change, since they also invalidate that
// copy. The const queries write the mutable cache, so even reading can modify the object.
class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  float radius() const { return radius_; }
  void SetCenter(const Vector3& c);
  void SetRadius(float r);

  Vector3 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;

  bool RaycastShape(const detail::RayQuery& ray, detail::ShapeHit& hit, bool exhaustive) const override;
  bool SweepSphereShape(const detail::RayQuery& ray, float radius, detail::ShapeHit& hit,
                        bool exhaustive) const override;
  bool OverlapsSphereShape(const Vector3& center, float radius, bool exhaustive) const override;
  bool OverlapsBoxShape(const detail::Obb& box, bool exhaustive) const override;
  detail::Aabb TreeBox() const override;

 private:
  void UpdateCache() const;
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  mutable Vector3 worldCenter_{0};
  mutable float worldRadius_ = 0;
  // Transform version the cached sphere was computed for; all bits set marks it as out of date.
  mutable uint64_t cacheVersion_ = ~0ull;
};

}  // namespace pel
