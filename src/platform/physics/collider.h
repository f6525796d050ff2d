// Collider: the base of the shapes collision queries see; registered while enabled on an active object.
#pragma once
#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/detail/shapes.h"
#include "platform/render/bounds.h"

namespace pel {

namespace detail {
class CollisionWorld;
}

class Collider : public Component {
 public:
  ~Collider() override;

  /// World-space axis-aligned bounds of the shape.
  virtual Bounds bounds() const = 0;
  /// The collider's layer is its object's.
  int layer() const { return gameObject()->layer; }
  /// True while queries see it: enabled, on an active object in a scene.
  bool registered() const { return proxy_ >= 0; }

  // Narrow phase in world space. `exhaustive` skips acceleration structures inside the shape
  // (the reference the tests compare against); results are identical either way.
  virtual bool RaycastShape(const detail::RayQuery& ray, detail::ShapeHit& hit, bool exhaustive) const = 0;
  virtual bool SweepSphereShape(const detail::RayQuery& ray, float radius, detail::ShapeHit& hit,
                                bool exhaustive) const = 0;
  virtual bool OverlapsSphereShape(const Vector3& center, float radius, bool exhaustive) const = 0;
  virtual bool OverlapsBoxShape(const detail::Obb& box, bool exhaustive) const = 0;
  /// A world box that surely holds the shape (the broad phase's leaf).
  virtual detail::Aabb TreeBox() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Subclasses call this when their shape data changes so the broad phase hears of it.
  void ShapeChanged();
  /// Asked before every query: true when the broad-phase box may be stale for reasons no setter
  /// reported (a mesh edited in place).
  virtual bool Refresh() { return false; }

 private:
  friend class detail::CollisionWorld;
  int proxy_ = -1;
  size_t slot_ = 0;
  bool dirtyQueued_ = false;
};

}  // namespace pel
