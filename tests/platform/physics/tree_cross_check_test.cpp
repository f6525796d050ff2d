// Randomized cross-check: the tree-walking queries against testing every collider and triangle.
#include <random>

#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace pel {
namespace {

// A random scene of boxes, spheres and meshes is queried 10,000 times, and each query runs twice:
// through the tree and by testing everything. The two answers must be identical, with no
// tolerance. The scene is edited between queries, so the tree is checked while it changes as well
// as when it is first built. All random values come from one generator with a fixed seed, so
// adding, removing or reordering a draw changes every later one.
class TreeCrossCheckTest : public test::PhysicsWorld {
 protected:
  std::mt19937 rng{20261229};
  // The generator's sequence is fixed by the standard but the distributions' algorithms are not,
  // so another standard library can turn the same seed into a different scene.
  float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int I(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  // Height is squeezed to 0.3 of the range, so P(25) gives y within 7.5. This packs the scene
  // closer and gives queries more to hit.
  Vector3 P(float r) { return {U(-r, r), U(-r * 0.3f, r * 0.3f), U(-r, r)}; }
  // The result is deliberately left at whatever length was drawn; a near-zero vector, which has no
  // usable direction, is replaced by straight down.
  Vector3 Dir() {
    Vector3 d{U(-1, 1), U(-1, 1), U(-1, 1)};
    return glm::length(d) < 1e-3f ? Vector3(0, -1, 0) : d;
  }
  // I(0, 9) is zero one time in ten, and x is then negative, which mirrors the shape.
  Vector3 Scale() { return {U(0.3f, 2.5f) * (I(0, 9) ? 1.0f : -1.0f), U(0.3f, 2.5f), U(0.3f, 2.5f)}; }
  Vector3 Angles() { return {U(0, 360), U(0, 360), U(0, 360)}; }
};

// Floats are compared exactly, so both paths must do the same arithmetic on the winning collider.
// A failed ASSERT_EQ leaves this helper but not the calling test.
void ExpectSameHit(const std::optional<RaycastHit>& a, const std::optional<RaycastHit>& b) {
  ASSERT_EQ(a.has_value(), b.has_value());
  if (!a) return;
  EXPECT_EQ(a->collider.get(), b->collider.get());
  EXPECT_EQ(a->distance, b->distance);
  EXPECT_EQ(a->point, b->point);
  EXPECT_EQ(a->normal, b->normal);
  EXPECT_EQ(a->triangleIndex, b->triangleIndex);
}

TEST_F(TreeCrossCheckTest, TenThousandRandomQueriesMatchTheExhaustiveReference) {
  LogCapture log;  // validating builds report a broken tree here
  MeshPtr cube = CubeMesh();
  MeshPtr hills = GridMesh(16, 1.5f, [](float x, float z) { return std::sin(x * 0.7f) * std::cos(z * 0.5f) * 2; });
  MeshPtr bumps = GridMesh(5, 0.4f, [](float x, float z) { return x * z; });
  // The hills are not added to the list of colliders that get edited, so they stay in place
  // throughout.
  MeshShape(hills, {0, -3, 0}, {0, 20, 0}, {1.5f, 1, 1.2f});
  std::vector<Collider*> all;
  std::vector<GameObject*> parents;
  for (int i = 0; i < 8; ++i) parents.push_back(Place("parent", P(20), Angles(), Scale()));
  for (int i = 0; i < 320; ++i) {
    Collider* c;
    int kind = I(0, 2);
    if (kind == 0) {
      c = Box(P(25), {U(0.05f, 2), U(0.05f, 2), U(0.05f, 2)}, Angles(), Scale(), I(0, 5));
    } else if (kind == 1) {
      c = Sphere(P(25), U(0.05f, 1.5f), Scale(), I(0, 5));
    } else {
      c = MeshShape(I(0, 1) ? cube : bumps, P(25), Angles(), Scale(), I(0, 5));
    }
    // About one collider in six gets a parent, and the last argument randomly keeps or drops its
    // world pose. Those colliders later move when their parent does.
    if (I(0, 5) == 0) c->transform()->SetParent(parents[static_cast<size_t>(I(0, 7))]->transform(), I(0, 1));
    all.push_back(c);
  }
  int hits = 0, overlaps = 0;
  std::vector<Ref<Collider>> fast, slow;
  for (int q = 0; q < 10000; ++q) {
    // Change the scene now and then: moves, turns, enabling, activation, layers.
    if (q % 50 == 0) {
      // This runs 200 times, first at q = 0, and makes ten edits each time. Case 0 nudges by at
      // most 0.3 while case 1 jumps across the scene, so both small and large moves are covered.
      for (int k = 0; k < 10; ++k) {
        Collider* c = all[static_cast<size_t>(I(0, static_cast<int>(all.size()) - 1))];
        switch (I(0, 5)) {
          case 0: c->transform()->SetPosition(c->transform()->position() + P(0.3f)); break;
          case 1: c->transform()->SetPosition(P(25)); break;
          case 2: c->transform()->SetRotation(Euler(Angles())); break;
          case 3: c->SetEnabled(!c->enabled()); break;
          case 4: c->gameObject()->SetActive(!c->gameObject()->activeSelf()); break;
          default: c->gameObject()->layer = I(0, 5); break;
        }
      }
      parents[static_cast<size_t>(I(0, 7))]->transform()->SetPosition(P(20));
    }
    // Three times in four the mask is full. Otherwise it is a non-empty mix of layers 0 to 5, the
    // ones the random colliders use.
    LayerMask mask(I(0, 3) ? 0xFFFFFFFFu : static_cast<uint32_t>(I(1, 63)));
    float maxDistance = I(0, 2) ? Physics::kInfinity : U(0, 40);
    Ray ray{P(30), Dir()};
    // One ray in three is swapped for a vertical one from above the scene, which is more likely to
    // hit something.
    if (I(0, 2) == 0) ray = Ray{{U(-25, 25), 30, U(-25, 25)}, {0, -1, 0}};
    SCOPED_TRACE(q);
    // Each of the five kinds gets 2000 queries. The last bool selects the method: false for the
    // tree, true for the exhaustive reference.
    switch (q % 5) {
      case 0: {
        auto a = detail::RaycastQuery(ray, maxDistance, mask, false);
        ExpectSameHit(a, detail::RaycastQuery(ray, maxDistance, mask, true));
        hits += a.has_value();
        break;
      }
      case 1: {
        float r = U(0, 1.2f);
        auto a = detail::SphereCastQuery(ray, r, maxDistance, mask, false);
        ExpectSameHit(a, detail::SphereCastQuery(ray, r, maxDistance, mask, true));
        hits += a.has_value();
        break;
      }
      case 2: {
        auto a = detail::RaycastAllQuery(ray, maxDistance, mask, false);
        auto b = detail::RaycastAllQuery(ray, maxDistance, mask, true);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) ExpectSameHit(a[i], b[i]);
        hits += !a.empty();
        break;
      }
      case 3: {
        Vector3 c = P(25);
        float r = U(0, 3);
        detail::OverlapSphereQuery(c, r, mask, false, fast);
        detail::OverlapSphereQuery(c, r, mask, true, slow);
        // The vectors are compared element by element, so the order must match too.
        ASSERT_EQ(fast, slow);
        overlaps += !fast.empty();
        break;
      }
      default: {
        Vector3 c = P(25), h{U(0, 2), U(0, 2), U(0, 2)};
        Quaternion rot = Euler(Angles());
        detail::OverlapBoxQuery(c, h, rot, mask, false, fast);
        detail::OverlapBoxQuery(c, h, rot, mask, true, slow);
        ASSERT_EQ(fast, slow);
        overlaps += !fast.empty();
        break;
      }
    }
  }
  // The scene is dense enough that the comparison is not between empty answers.
  EXPECT_GT(hits, 1500);
  // Three kinds add to hits, 6000 queries in all, and two add to overlaps, 4000. The floors thus
  // ask for more than a quarter of each to find something.
  EXPECT_GT(overlaps, 1000);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace pel
