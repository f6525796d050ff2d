// MeshCollider: triangle tests in world space, walked through the mesh's triangle tree.
#include "platform/physics/mesh_collider.h"

#include "platform/content/registry.h"
#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/detail/narrow_phase.h"

namespace pel {

namespace {
// Answers ray, swept-sphere and overlap queries against a mesh placed by its transform. Each query
// first gets the triangle tree and the cached pose, both renewed when the mesh or transform
// version has moved on, and then maps the query into mesh space to walk the tree. Rays, and
// spheres under uniform scale, are also tested there, while the other tests move each candidate
// triangle to world space. The exhaustive flag replaces the walk by a loop over the triangles with
// the same test.
Vector3 Apply(const glm::mat4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
}  // namespace

// The old tree may stay in bvh_ here; tree() notices the differing mesh id on its next call.
void MeshCollider::SetMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

// Stores the new id and version as it reports them, so one change yields true once and false
// afterwards.
bool MeshCollider::Refresh() {
  // Reports whether the broad phase's box may be stale: another mesh, or the mesh was edited.
  int64_t id = mesh_ ? mesh_->GetInstanceID() : -1;
  uint64_t version = mesh_ ? mesh_->version() : 0;
  if (id == syncedMeshId_ && version == syncedMeshVersion_) return false;
  syncedMeshId_ = id;
  syncedMeshVersion_ = version;
  return true;
}

// Returns null both without a mesh and for a mesh without triangles, so callers need a single
// check. It also brings bvh_ up to date, which WorldTriangle relies on.
const detail::TriangleBvh* MeshCollider::tree() const {
  if (!mesh_) return nullptr;
  if (!bvh_ || bvh_->meshId() != mesh_->GetInstanceID() || bvh_->meshVersion() != mesh_->version())
    bvh_ = detail::TriangleBvh::ForMesh(*mesh_);
  return bvh_->triangles().empty() ? nullptr : bvh_.get();
}

const MeshCollider::Pose& MeshCollider::pose() const {
  const Transform* t = transform();
  if (poseVersion_ != t->worldVersion()) {
    pose_.toWorld = t->localToWorldMatrix();
    float det = glm::determinant(glm::mat3(pose_.toWorld));
    pose_.invertible = std::isfinite(det) && std::fabs(det) > 1e-30f;
    // The identity is only a filler for a singular matrix; queries must check invertible before
    // using toLocal.
    pose_.toLocal = pose_.invertible ? glm::inverse(pose_.toWorld) : glm::mat4(1.0f);
    Vector3 a(pose_.toWorld[0]), b(pose_.toWorld[1]), c(pose_.toWorld[2]);
    // The matrix keeps spheres round when its columns are equally long and mutually perpendicular,
    // within a tolerance relative to the squared scale. Scale (2, 2, 2) gives squares 4, 4, 4 and
    // uniformScale 2; scale (2, 2, 3) gives 4 against 9 and uniformScale 0.
    float s = glm::length(a), tol = 1e-5f * s * s;
    bool similar = pose_.invertible && std::fabs(glm::dot(a, a) - glm::dot(b, b)) <= tol &&
                   std::fabs(glm::dot(a, a) - glm::dot(c, c)) <= tol && std::fabs(glm::dot(a, b)) <= tol &&
                   std::fabs(glm::dot(a, c)) <= tol && std::fabs(glm::dot(b, c)) <= tol;
    pose_.uniformScale = similar ? s : 0;
    poseVersion_ = t->worldVersion();
  }
  return pose_;
}

// Takes an index in tree order, not the mesh's own, and reads bvh_ directly, so tree() must have
// run first.
void MeshCollider::WorldTriangle(int i, Vector3& a, Vector3& b, Vector3& c) const {
  const auto& tri = bvh_->triangles()[static_cast<size_t>(i)];
  const glm::mat4& m = pose().toWorld;
  a = Apply(m, tri.a);
  b = Apply(m, tri.b);
  c = Apply(m, tri.c);
}

// Encloses the eight mapped corners, with the bits of n choosing max or min per axis: n = 5 takes
// max x, min y, max z.
detail::Aabb MeshCollider::LocalBox(const detail::Aabb& world) const {
  const glm::mat4& m = pose().toLocal;
  detail::Aabb out;
  for (int n = 0; n < 8; ++n)
    out.Add(Apply(m, Vector3((n & 1) ? world.mx.x : world.mn.x, (n & 2) ? world.mx.y : world.mn.y,
                             (n & 4) ? world.mx.z : world.mn.z)));
  return out.Padded();
}

// Fits the box to the transformed vertices, which is tighter than TreeBox but visits each vertex
// whenever the transform or mesh changes.
Bounds MeshCollider::bounds() const {
  const detail::TriangleBvh* bvh = tree();
  const Transform* t = transform();
  if (!bvh) return Bounds(t->position(), Vector3(0));
  if (boundsVersion_ != t->worldVersion() || boundsMeshVersion_ != bvh->meshVersion() ||
      boundsMeshId_ != bvh->meshId()) {
    detail::Aabb box;
    const glm::mat4& m = pose().toWorld;
    for (const Vector3& v : bvh->vertices()) box.Add(Apply(m, v));
    bounds_ = Bounds::FromMinMax(box.mn, box.mx);
    boundsVersion_ = t->worldVersion();
    boundsMeshVersion_ = bvh->meshVersion();
    boundsMeshId_ = bvh->meshId();
  }
  return bounds_;
}

detail::Aabb MeshCollider::TreeBox() const {
  const detail::TriangleBvh* bvh = tree();
  if (!bvh) {
    Vector3 p = transform()->position();
    return detail::Aabb{p, p}.Padded();
  }
  detail::Aabb local = bvh->bounds();
  const glm::mat4& m = pose().toWorld;
  Vector3 c = Apply(m, (local.mn + local.mx) * 0.5f);
  Vector3 h = (local.mx - local.mn) * 0.5f;
  // Absolute columns weighted by the half extents give the world reach. A quarter turn about z
  // takes half extents (2, 1, 1) to (1, 2, 1).
  Vector3 e = glm::abs(Vector3(m[0])) * h.x + glm::abs(Vector3(m[1])) * h.y + glm::abs(Vector3(m[2])) * h.z;
  return detail::Aabb{c - e, c + e}.Padded();
}

bool MeshCollider::RaycastShape(const detail::RayQuery& ray, detail::ShapeHit& hit, bool exhaustive) const {
  const detail::TriangleBvh* bvh = tree();
  if (!bvh || !pose().invertible) return false;
  const glm::mat4& inv = pose().toLocal;
  // The direction must not be normalised after mapping. At scale 2 a unit z direction becomes 0.5
  // long, so a triangle at local z = 3 is met at t = 6, the world distance.
  Vector3 o = Apply(inv, ray.origin), d = glm::mat3(inv) * ray.dir;  // same t in both frames
  const auto& tris = bvh->triangles();
  float best = ray.maxT;
  int bestIndex = -1, bestMeshIndex = -1;
  // Ties go to the mesh's lower triangle index, whatever order the walk takes.
  auto test = [&](int i) {
    const auto& tri = tris[static_cast<size_t>(i)];
    float t;
    if (detail::RayTriangle(o, d, tri.a, tri.b, tri.c, best, t)) {
      int mi = bvh->meshIndex(i);
      if (bestIndex < 0 || t < best || (t == best && mi < bestMeshIndex)) {
        best = t;
        bestIndex = i;
        bestMeshIndex = mi;
      }
    }
    // The walk prunes with this value but still opens boxes entered at exactly best, which lets
    // equal hits reach the tie rule.
    return best;
  };
  if (exhaustive)
    for (int i = 0; i < static_cast<int>(tris.size()); ++i) test(i);
  else
    bvh->Ray(o, d, ray.maxT, Vector3(0), test);
  if (bestIndex < 0) return false;
  Vector3 a, b, c;
  WorldTriangle(bestIndex, a, b, c);
  // The normal is taken from world-space edges, so uneven scale cannot tilt it. It follows the
  // winding, whichever side the ray comes from; a triangle without area gets the reversed ray
  // direction.
  Vector3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  hit.t = best;
  hit.point = ray.origin + best * ray.dir;
  hit.normal = len > 0 ? n / len : -ray.dir;
  hit.triangle = bestMeshIndex;
  return true;
}

bool MeshCollider::SweepSphereShape(const detail::RayQuery& ray, float radius, detail::ShapeHit& hit,
                                    bool exhaustive) const {
  const detail::TriangleBvh* bvh = tree();
  if (!bvh || !pose().invertible) return false;
  // As with the solid shapes, a sphere that starts touching the mesh does not hit it.
  if (OverlapsSphereShape(ray.origin, radius, exhaustive)) return false;
  detail::ShapeHit best;
  best.t = ray.maxT;
  int bestMeshIndex = -1;
  auto test = [&](int i) {
    Vector3 a, b, c;
    // The sweep runs in world space, where the sphere is round under any scale.
    WorldTriangle(i, a, b, c);
    detail::RayQuery q = ray;
    q.maxT = best.t;
    detail::ShapeHit h;
    if (detail::SweepSphereTriangle(q, radius, a, b, c, h)) {
      int mi = bvh->meshIndex(i);
      if (bestMeshIndex < 0 || h.t < best.t || (h.t == best.t && mi < bestMeshIndex)) {
        best = h;
        bestMeshIndex = mi;
      }
    }
    return best.t;
  };
  int n = static_cast<int>(bvh->triangles().size());
  if (exhaustive) {
    for (int i = 0; i < n; ++i) test(i);
  } else {
    // A world sphere is an ellipsoid in mesh space; its reach along local axis i is r * |row i|.
    const glm::mat4& inv = pose().toLocal;
    glm::mat3 a(inv);
    Vector3 grow;
    // At scale 2 the inverse rows are 0.5 long, so radius 1 widens the boxes by 0.5; the small
    // factor and offset absorb rounding that could otherwise prune a touching triangle.
    for (int i = 0; i < 3; ++i) grow[i] = radius * glm::length(Vector3(a[0][i], a[1][i], a[2][i])) * 1.0001f + 1e-6f;
    bvh->Ray(Apply(inv, ray.origin), a * ray.dir, ray.maxT, grow, test);
  }
  if (bestMeshIndex < 0) return false;
  hit = best;
  hit.triangle = bestMeshIndex;
  return true;
}

// Runs the test on world-space triangles and stops at the first success, so found keeps that
// result.
template <class Test>
bool MeshCollider::AnyTriangle(const detail::Aabb& worldBox, bool exhaustive, Test&& test) const {
  const detail::TriangleBvh* bvh = tree();
  if (!bvh || !pose().invertible) return false;
  bool found = false;
  auto visit = [&](int i) {
    Vector3 a, b, c;
    WorldTriangle(i, a, b, c);
    found = test(a, b, c);
    return found;
  };
  if (exhaustive) {
    int n = static_cast<int>(bvh->triangles().size());
    for (int i = 0; i < n && !found; ++i) visit(i);
  } else {
    bvh->Query(LocalBox(worldBox), visit);
  }
  return found;
}

bool MeshCollider::OverlapsSphereShape(const Vector3& center, float radius, bool exhaustive) const {
  const detail::TriangleBvh* bvh = tree();
  if (bvh && pose().uniformScale > 0) {
    // The sphere is a sphere in mesh space too: test the stored triangles without moving them.
    Vector3 c = Apply(pose().toLocal, center);
    // Uniform scale changes all distances by one factor, so dividing the radius keeps the answer:
    // radius 3 at scale 2 becomes 1.5.
    float r = radius / pose().uniformScale;
    const auto& tris = bvh->triangles();
    bool found = false;
    auto visit = [&](int i) {
      const auto& t = tris[static_cast<size_t>(i)];
      return found = detail::SphereTriangle(c, r, t.a, t.b, t.c);
    };
    if (exhaustive) {
      for (int i = 0; i < static_cast<int>(tris.size()) && !found; ++i) visit(i);
    } else {
      bvh->Query(detail::Aabb{c - r, c + r}.Padded(), visit);
    }
    return found;
  }
  return AnyTriangle(detail::Aabb{center - radius, center + radius}, exhaustive,
                     [&](const Vector3& a, const Vector3& b, const Vector3& c) {
                       return detail::SphereTriangle(center, radius, a, b, c);
                     });
}

// The box stays in world space because uneven scale could shear it in mesh space, where it would
// no longer be an Obb.
bool MeshCollider::OverlapsBoxShape(const detail::Obb& box, bool exhaustive) const {
  return AnyTriangle(box.WorldAabb(), exhaustive, [&](const Vector3& a, const Vector3& b, const Vector3& c) {
    return detail::BoxTriangle(box, a, b, c);
  });
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::MeshCollider) {
  PEL_BASE(pel::Collider);
  PEL_PROPERTY("mesh", mesh, SetMesh);
}
