// Collision queries: rays, sphere casts and overlaps against the scene's colliders on layer masks.
#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/sphere_collider.h"

namespace pel {

/// Queries see colliders that are enabled on objects active in the hierarchy, on a layer in the mask.
/// Moves, activation changes and edits since the last query are taken into account automatically.
/// Touching counts as overlapping. A ray starting inside a box or sphere does not hit it; a sphere
/// cast does not hit a shape the sphere already overlaps (for meshes: touches a triangle of).
/// Mesh triangles are hit from both sides, so a ray from inside a closed mesh meets its underside.
/// Closest-hit ties go to the collider created first.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1u << kIgnoreRaycastLayer));
  static constexpr LayerMask kAllLayers = LayerMask(0xFFFFFFFFu);

  /// Closest hit along the ray within maxDistance. The out forms clear `hit` on a miss (zero
  /// normal, no collider), so a stored hit never keeps a stale answer.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           LayerMask mask = kDefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers);
  /// Every collider the ray meets (its nearest hit on each), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            LayerMask mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers);

  /// First touch of a sphere of `radius` moved from origin along direction; distance is the centre's travel.
  static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                              LayerMask mask = kDefaultRaycastLayers);
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers);

  /// Colliders touching the sphere or box, in creation order. The filling forms clear `results`
  /// first and return the count (no allocation once the list has grown).
  static std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius,
                                                  LayerMask mask = kAllLayers);
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Ref<Collider>>& results,
                           LayerMask mask = kAllLayers);
  static std::vector<Ref<Collider>> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& orientation = IdentityRotation(),
                                               LayerMask mask = kAllLayers);
  static int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                        std::vector<Ref<Collider>>& results, LayerMask mask = kAllLayers);
  /// Hot-path form: plain pointers, valid only until the scene next changes. Use them at once
  /// and never keep them (scoring runs every frame of a preview).
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           LayerMask mask = kAllLayers);
};

namespace detail {
/// The query engine behind Physics; `exhaustive` tests every collider and triangle with the same
/// narrow phase instead of walking the trees (the reference the tests compare against).
std::optional<RaycastHit> RaycastQuery(const Ray& ray, float maxDistance, LayerMask mask, bool exhaustive);
std::vector<RaycastHit> RaycastAllQuery(const Ray& ray, float maxDistance, LayerMask mask, bool exhaustive);
std::optional<RaycastHit> SphereCastQuery(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                          bool exhaustive);
void OverlapSphereQuery(const Vector3& center, float radius, LayerMask mask, bool exhaustive,
                        std::vector<Ref<Collider>>& out);
void OverlapSphereQuery(const Vector3& center, float radius, LayerMask mask, bool exhaustive,
                        std::vector<Collider*>& out);
void OverlapBoxQuery(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                     LayerMask mask, bool exhaustive, std::vector<Ref<Collider>>& out);
}  // namespace detail

}  // namespace pel
