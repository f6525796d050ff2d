// Casts stop at first contact: at the reported distance the shape is just touched, a little
// earlier it is not, and the reported point and normal sit on the shape.
#include <random>

#include "platform/physics/detail/narrow_phase.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace pel {
namespace {

class CastContactTest : public test::PhysicsWorld {};

// Distance from p to the collider's surface (boxes and spheres: to the solid).
float SurfaceDistance(const Collider* c, const Vector3& p) {
  if (auto* b = dynamic_cast<const BoxCollider*>(c)) return glm::length(p - detail::ClosestPointOnBox(p, b->WorldBox()));
  if (auto* s = dynamic_cast<const SphereCollider*>(c))
    return std::max(0.0f, glm::length(p - s->worldCenter()) - s->worldRadius());
  auto* m = dynamic_cast<const MeshCollider*>(c);
  const auto& tris = m->mesh()->AllTriangles();
  const auto& v = m->mesh()->vertices();
  const Transform* t = m->transform();
  float best = detail::kInf;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector3 a = t->TransformPoint(v[tris[i]]), b = t->TransformPoint(v[tris[i + 1]]),
            cc = t->TransformPoint(v[tris[i + 2]]);
    best = std::min(best, glm::length(p - detail::ClosestPointOnTriangle(p, a, b, cc)));
  }
  return best;
}

TEST_F(CastContactTest, RandomCastsStopAtFirstContact) {
  std::mt19937 rng(11);
  auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  MeshPtr cube = CubeMesh();
  MeshPtr bumps = GridMesh(4, 0.5f, [](float x, float z) { return 0.3f * x * z; });
  int rays = 0, casts = 0;
  for (int round = 0; round < 60; ++round) {
    Engine::Reset();
    Vector3 euler{u(0, 360), u(0, 360), u(0, 360)}, scale{u(0.4f, 2), u(0.4f, 2), u(0.4f, 2)};
    Collider* c;
    switch (round % 4) {
      case 0: c = Box({0, 0, 0}, {u(0.2f, 2), u(0.2f, 2), u(0.2f, 2)}, euler, scale); break;
      case 1: c = Sphere({0, 0, 0}, u(0.2f, 1), scale); break;
      case 2: c = MeshShape(cube, {0, 0, 0}, euler, scale); break;
      default: c = MeshShape(bumps, {0, 0, 0}, euler, scale); break;
    }
    for (int k = 0; k < 40; ++k) {
      Vector3 from{u(-4, 4), u(-4, 4), u(-4, 4)};
      Vector3 to{u(-0.5f, 0.5f), u(-0.5f, 0.5f), u(-0.5f, 0.5f)};
      Vector3 dir = glm::normalize(to - from);
      float r = u(0.05f, 0.6f);
      SCOPED_TRACE(testing::Message() << "round " << round << " cast " << k);
      RaycastHit hit;
      if (Physics::SphereCast(from, r, dir, hit)) {
        ++casts;
        ASSERT_EQ(hit.collider.get(), c);
        Vector3 at = from + dir * hit.distance;
        EXPECT_NEAR(SurfaceDistance(c, at), r, 2e-3f);
        if (hit.distance > 0.01f) {
          EXPECT_GT(SurfaceDistance(c, at - dir * 0.01f), r) << "touching before the reported distance";
        }
        EXPECT_NEAR(SurfaceDistance(c, hit.point), 0, 2e-3f) << "the point lies on the collider";
        EXPECT_NEAR(glm::length(at - hit.normal * r - hit.point), 0, 2e-3f) << "normal points at the centre";
      }
      if (Physics::Raycast(from, dir, hit)) {
        ++rays;
        EXPECT_NEAR(SurfaceDistance(c, hit.point), 0, 2e-3f);
        EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
        // Nothing is met on the way: the segment up to just before the hit stays clear.
        EXPECT_FALSE(Physics::Raycast(from, dir, hit.distance * 0.999f - 1e-4f));
      }
    }
  }
  EXPECT_GT(casts, 600);
  EXPECT_GT(rays, 400);
}

}  // namespace
}  // namespace pel
