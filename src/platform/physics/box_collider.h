// BoxCollider: a box of `size` around `center` in its object's space (rotation and scale applied).
#pragma once
#include <cstdint>

#include "platform/physics/collider.h"

namespace pel {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  Vector3 size() const { return size_; }
  void SetCenter(const Vector3& c);
  void SetSize(const Vector3& s);

  /// The box in world space: centre, world rotation, half extents scaled by the world scale. Under
  /// a turned parent with uneven scale the box stays a box (the shear is dropped).
  detail::Obb WorldBox() const;
  Bounds bounds() const override;

  bool RaycastShape(const detail::RayQuery& ray, detail::ShapeHit& hit, bool exhaustive) const override;
  bool SweepSphereShape(const detail::RayQuery& ray, float radius, detail::ShapeHit& hit,
                        bool exhaustive) const override;
  bool OverlapsSphereShape(const Vector3& center, float radius, bool exhaustive) const override;
  bool OverlapsBoxShape(const detail::Obb& box, bool exhaustive) const override;
  detail::Aabb TreeBox() const override;

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
  mutable detail::Obb cache_;
  mutable uint64_t cacheVersion_ = ~0ull;
};

}  // namespace pel
