// Collision queries: sync the broad phase, walk it (or every collider), run the narrow phase.
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/detail/collision_world.h"
#include "platform/physics/detail/narrow_phase.h"

namespace pel {

// Answers ray, sphere-cast and overlap queries for Physics. The cast and overlap queries reject
// unusable input first, then bring the shared CollisionWorld up to date with Sync before looking
// at a collider. They then either walk the world's tree or, when exhaustive is set, visit each
// collider, and a per-collider shape test decides in both cases. Hits are ordered by distance and
// then instance id, overlaps by instance id, so the order the tree is walked in does not show in
// the result. The Physics functions at the end are thin forwards that pass exhaustive as false.
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

namespace detail {
namespace {

// A NaN or infinite coordinate would make the comparisons further down meaningless, so queries
// test for it up front and report nothing.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A usable cast: finite origin, a non-zero finite direction and a non-negative length.
bool MakeRay(const Ray& ray, float maxDistance, RayQuery& q) {
  // The length is needed twice: to reject bad directions and to normalise good ones. A NaN
  // component makes it NaN and an infinite one makes it infinite, so one check on len covers the
  // whole direction.
  float len = glm::length(ray.direction);
  // Written as !(maxDistance >= 0) so that NaN is rejected too, since each comparison with NaN is
  // false. An infinite maxDistance passes and means an unlimited cast.
  if (!Finite(ray.origin) || !std::isfinite(len) || len == 0 || !(maxDistance >= 0)) return false;
  q.origin = ray.origin;
  // With a unit direction, t is a distance in world units. A direction of (0, 0, 5) becomes (0, 0,
  // 1), so a maxDistance of 10 reaches 10 units and not 50.
  q.dir = ray.direction / len;
  q.maxT = maxDistance;
  return true;
}

// Orders hits by distance and breaks exact ties by the lower instance id, so the winner does not
// depend on visiting order. With no best collider yet, any hit wins; bestC must be tested first
// because the tie-break reads it.
bool Earlier(const ShapeHit& h, const Collider* c, const ShapeHit& best, const Collider* bestC) {
  if (!bestC) return true;
  if (h.t != best.t) return h.t < best.t;
  return c->GetInstanceID() < bestC->GetInstanceID();
}

// h.t can be used as the distance without scaling because MakeRay normalised the direction.
RaycastHit ToHit(const ShapeHit& h, Collider* c) {
  RaycastHit r;
  r.point = h.point;
  r.normal = h.normal;
  r.distance = h.t;
  r.collider = c;
  r.triangleIndex = h.triangle;
  return r;
}

// Closest hit of a ray (radius < 0) or of a swept sphere.
std::optional<RaycastHit> Closest(const RayQuery& q, float radius, LayerMask mask, bool exhaustive) {
  CollisionWorld& world = CollisionWorld::Get();
  world.Sync();
  ShapeHit best;
  // Starting at the full length means visit returns q.maxT until something is hit, so a miss does
  // not shorten the walk.
  best.t = q.maxT;
  Collider* bestC = nullptr;
  auto visit = [&](Collider* c, float limit) {
    // A masked-out collider hands the limit back unchanged, so it cannot hide colliders behind it.
    if (!mask.Contains(c->layer())) return limit;
    RayQuery qq = q;
    // Each shape is tested only up to the current limit. After a hit at 4 on a ray of length 10,
    // visit returns 4 and the tree walk can pass over anything farther away.
    qq.maxT = limit;
    ShapeHit h;
    bool hit = radius < 0 ? c->RaycastShape(qq, h, exhaustive) : c->SweepSphereShape(qq, radius, h, exhaustive);
    if (hit && Earlier(h, c, best, bestC)) {
      best = h;
      bestC = c;
    }
    return best.t;
  };
  if (exhaustive) {
    // The returned limit is ignored here and each collider gets the full length, so this path
    // relies on Earlier alone and not on pruning.
    for (Collider* c : world.colliders()) visit(c, q.maxT);
  } else {
    // The radius is clamped because a plain ray carries -1 as its marker, and a negative value
    // would shrink the tree's boxes instead of widening them.
    world.tree().Ray(q.origin, q.dir, q.maxT, std::max(radius, 0.0f), visit);
  }
  if (!bestC) return std::nullopt;
  return ToHit(best, bestC);
}

// Overlap results in creation order; the ids sit next to the pointers so sorting reads no colliders.
template <class Test>
void Overlap(const Aabb& box, LayerMask mask, bool exhaustive, Test&& test, std::vector<Collider*>& out) {
  CollisionWorld& world = CollisionWorld::Get();
  world.Sync();
  // Kept per thread so that repeated queries reuse its memory. It must be cleared on entry because
  // it still holds the previous query's pairs.
  static thread_local std::vector<std::pair<int64_t, Collider*>> found;
  found.clear();
  auto visit = [&](Collider* c) {
    // The mask is checked before the shape test because it is far cheaper and often settles the
    // matter.
    if (mask.Contains(c->layer()) && test(c)) found.emplace_back(c->GetInstanceID(), c);
  };
  if (exhaustive) {
    for (Collider* c : world.colliders()) visit(c);
  } else {
    world.tree().Query(box, visit);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.clear();
  for (auto& [id, c] : found) out.push_back(c);
}

// Builds the Ref list only after the query has finished, so the search and the sort handle plain
// pointers.
void ToRefs(const std::vector<Collider*>& found, std::vector<Ref<Collider>>& out) {
  out.clear();
  out.reserve(found.size());
  for (Collider* c : found) out.emplace_back(c);
}

// Scratch list shared by the Ref forms of the overlap queries on one thread. Its contents count
// only between the Overlap call that fills it and the ToRefs call right after.
thread_local std::vector<Collider*> g_found;

}  // namespace

std::optional<RaycastHit> RaycastQuery(const Ray& ray, float maxDistance, LayerMask mask, bool exhaustive) {
  RayQuery q;
  if (!MakeRay(ray, maxDistance, q)) return std::nullopt;
  // The -1 selects the plain ray test in Closest. SphereCastQuery lets no negative radius through,
  // so the two cannot be confused.
  return Closest(q, -1, mask, exhaustive);
}

std::optional<RaycastHit> SphereCastQuery(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                          bool exhaustive) {
  RayQuery q;
  if (!MakeRay(ray, maxDistance, q) || !(radius >= 0) || !std::isfinite(radius)) return std::nullopt;
  return Closest(q, radius, mask, exhaustive);
}

std::vector<RaycastHit> RaycastAllQuery(const Ray& ray, float maxDistance, LayerMask mask, bool exhaustive) {
  std::vector<RaycastHit> out;
  RayQuery q;
  if (!MakeRay(ray, maxDistance, q)) return out;
  CollisionWorld& world = CollisionWorld::Get();
  world.Sync();
  std::vector<std::pair<ShapeHit, Collider*>> hits;
  auto visit = [&](Collider* c, float limit) {
    if (mask.Contains(c->layer())) {
      ShapeHit h;
      // Tests with the unshortened q, and visit returns the limit as it came, so a near hit does
      // not cut off the ones behind it.
      if (c->RaycastShape(q, h, exhaustive)) hits.emplace_back(h, c);
    }
    return limit;
  };
  if (exhaustive) {
    for (Collider* c : world.colliders()) visit(c, q.maxT);
  } else {
    world.tree().Ray(q.origin, q.dir, q.maxT, 0, visit);
  }
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    if (a.first.t != b.first.t) return a.first.t < b.first.t;
    return a.second->GetInstanceID() < b.second->GetInstanceID();
  });
  out.reserve(hits.size());
  for (auto& [h, c] : hits) out.push_back(ToHit(h, c));
  return out;
}

void OverlapSphereQuery(const Vector3& center, float radius, LayerMask mask, bool exhaustive,
                        std::vector<Collider*>& out) {
  // Cleared before validation, so bad input leaves an empty list and not the previous query's
  // results.
  out.clear();
  if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return;
  // The box only picks candidates: centre (1, 2, 3) with radius 2 gives (-1, 0, 1) to (3, 4, 5).
  // Colliders touching just a corner of it are dropped by the sphere test.
  Aabb box{center - radius, center + radius};
  Overlap(box.Padded(), mask, exhaustive,
          [&](Collider* c) { return c->OverlapsSphereShape(center, radius, exhaustive); }, out);
}

void OverlapSphereQuery(const Vector3& center, float radius, LayerMask mask, bool exhaustive,
                        std::vector<Ref<Collider>>& out) {
  OverlapSphereQuery(center, radius, mask, exhaustive, g_found);
  ToRefs(g_found, out);
}

void OverlapBoxQuery(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                     LayerMask mask, bool exhaustive, std::vector<Ref<Collider>>& out) {
  out.clear();
  // The quaternion's length is taken so that an unnormalised orientation still gives a pure
  // rotation: (0, 0, 0, 2) is divided down to the identity. A zero length has no direction to
  // recover and ends the query.
  float ql = glm::length(Vector4(orientation.x, orientation.y, orientation.z, orientation.w));
  if (!Finite(center) || !Finite(halfExtents) || !std::isfinite(ql) || ql == 0) return;
  Obb obb;
  obb.center = center;
  obb.axes = glm::mat3_cast(orientation / ql);
  // Negative half extents describe the same box, so (-1, 2, 3) is treated as (1, 2, 3).
  obb.half = glm::abs(halfExtents);
  Overlap(obb.WorldAabb().Padded(), mask, exhaustive,
          [&](Collider* c) { return c->OverlapsBoxShape(obb, exhaustive); }, g_found);
  ToRefs(g_found, out);
}

}  // namespace detail

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
  return detail::RaycastQuery(ray, maxDistance, mask, false);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
  auto h = detail::RaycastQuery({origin, direction}, maxDistance, mask, false);
  hit = h ? *h : RaycastHit{};
  return h.has_value();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask) {
  return detail::RaycastQuery({origin, direction}, maxDistance, mask, false).has_value();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  return detail::RaycastAllQuery(ray, maxDistance, mask, false);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMask mask) {
  return detail::RaycastAllQuery({origin, direction}, maxDistance, mask, false);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
  return detail::SphereCastQuery(ray, radius, maxDistance, mask, false);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask) {
  auto h = detail::SphereCastQuery({origin, direction}, radius, maxDistance, mask, false);
  hit = h ? *h : RaycastHit{};
  return h.has_value();
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
  std::vector<Ref<Collider>> out;
  detail::OverlapSphereQuery(center, radius, mask, false, out);
  return out;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Ref<Collider>>& results,
                           LayerMask mask) {
  detail::OverlapSphereQuery(center, radius, mask, false, results);
  return static_cast<int>(results.size());
}

// Fills the caller's vector directly, without the scratch list or any Ref, which is what makes it
// the cheapest form.
int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, LayerMask mask) {
  detail::OverlapSphereQuery(center, radius, mask, false, results);
  return static_cast<int>(results.size());
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& orientation, LayerMask mask) {
  std::vector<Ref<Collider>> out;
  detail::OverlapBoxQuery(center, halfExtents, orientation, mask, false, out);
  return out;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                        std::vector<Ref<Collider>>& results, LayerMask mask) {
  detail::OverlapBoxQuery(center, halfExtents, orientation, mask, false, results);
  return static_cast<int>(results.size());
}

}  // namespace pel
