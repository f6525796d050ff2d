// Sphere against mesh: the mesh-space test of turned, evenly scaled meshes agrees with testing
// the triangles moved into the world, as the skewed and unevenly scaled ones do.
#include <random>

#include "platform/physics/detail/narrow_phase.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace pel {
namespace {

using MeshSphereOverlapTest = test::PhysicsWorld;

// Compares the mesh collider's own sphere overlap with a reference that moves each triangle into
// the world and tests it there. For every pose, random spheres are tried with both values of the
// overlap's last flag, and both must match the reference. The poses cover even scale, uneven scale
// and a skew inherited from a parent.
TEST_F(MeshSphereOverlapTest, AgreesWithTheWorldTrianglesUnderEveryKindOfPose) {
  MeshPtr cube = CubeMesh();
  GameObject* skew = Place("skew", {0, 0, 0}, {0, 0, 30}, {2, 0.5f, 1});
  struct Pose {
    Vector3 euler, scale;
    bool skewed;
  } poses[] = {{{10, 40, 70}, {1.7f, 1.7f, 1.7f}, false},  // mesh-space test
               {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, false},
               {{10, 40, 70}, {1, 2, 0.5f}, false},        // uneven: world-space test
               {{20, 0, 45}, {1, 1, 1}, true}};            // skewed by the parent
  std::mt19937 rng(5);
  auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (const Pose& p : poses) {
    MeshCollider* m = MeshShape(cube, {0.3f, -0.2f, 0.1f}, p.euler, p.scale);
    // A child turned against the axes of an unevenly scaled parent gets a sheared world matrix,
    // which no rotation and scale of its own could express.
    if (p.skewed) m->transform()->SetParent(skew->transform(), false);
    auto worldTouch = [&](const Vector3& c, float r) {
      const auto& v = cube->vertices();
      const auto& t = cube->GetTriangles(0);
      for (size_t i = 0; i < t.size(); i += 3)
        if (detail::SphereTriangle(c, r, m->transform()->TransformPoint(v[t[i]]),
                                   m->transform()->TransformPoint(v[t[i + 1]]),
                                   m->transform()->TransformPoint(v[t[i + 2]])))
          return true;
      return false;
    };
    int touching = 0, decided = 0;
    for (int q = 0; q < 400; ++q) {
      Vector3 c{u(-2, 2), u(-2, 2), u(-2, 2)};
      float r = u(0.05f, 1.5f);
      bool expect = worldTouch(c, r);
      // Near the surface, rounding could tip either method. A sphere counts only if the reference
      // gives the same answer with the radius 0.1% smaller and larger.
      if (expect != worldTouch(c, r * 0.999f) || expect != worldTouch(c, r * 1.001f)) continue;  // grazing
      ++decided;
      touching += expect;
      EXPECT_EQ(m->OverlapsSphereShape(c, r, false), expect) << q;
      EXPECT_EQ(m->OverlapsSphereShape(c, r, true), expect) << q;
    }
    // Both outcomes must occur often enough, or agreement would prove little.
    EXPECT_GT(touching, 30);
    EXPECT_GT(decided - touching, 30);
    DestroyImmediate(m->gameObject());
  }
}

}  // namespace
}  // namespace pel
