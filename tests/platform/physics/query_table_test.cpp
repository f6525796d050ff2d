// Every query kind against every shape kind: hits, touches and near misses at small gaps.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace pel {
namespace {

// Runs a table of ray, sphere cast, sphere overlap and box overlap cases against one fixed scene
// of five shapes. A case names the shape it aims at, whether it should hit, and for rays and casts
// the expected distance, normal and sometimes contact point. The enumerator's value is the index
// into the test's array of colliders, so the order here and the order of creation there have to
// match. A separate test at the end covers ties, where several surfaces are met at the same
// distance.
enum class Shape { Box, TurnedBox, Sphere, MeshCube, EdgeBox };
enum class Query { Ray, Cast, Sphere, BoxQuery };

// Entries are filled by position, so the order of the fields is part of the table. An entry that
// needs a late field, such as the rotation of a query box, has to spell out every field before it,
// which is what kZero and kNoPoint are for.
struct Case {
  const char* name;
  Shape shape;
  Query query;
  Vector3 origin;       // ray or cast origin, or overlap centre
  Vector3 direction;    // casts
  // Zero for rays. The corner cases show how tight the sizes are: a centre 0.03 out on each axis
  // is 0.03 * 1.732 = 0.052 from the corner, so radius 0.05 misses and 0.053 touches.
  float size;           // cast radius, overlap radius, or box half extent
  // Starting inside a box or sphere, or with a cast already overlapping, counts as a miss.
  // Starting exactly on the box surface and heading inward is a hit at distance 0.
  bool hit;
  // For casts this is how far the sphere's centre travels. Onto the box edge from x = 0.74, the
  // centre is 0.24 to the side of the edge, so contact comes sqrt(0.25 * 0.25 - 0.24 * 0.24) =
  // 0.07 above it, at y = 0.57, and the distance is 5 - 0.57 = 4.43.
  float distance = 0;   // casts
  // For a cast this points from the contact towards the sphere's centre, such as (0.24, 0.07, 0)
  // normalised on the box edge. For a ray on a mesh it follows the triangle's winding and is not
  // turned towards the ray: from inside the cube, going up meets (0, 1, 0) and going down meets
  // (0, -1, 0).
  Vector3 normal{0};    // casts
  // NaN marks a point that is not checked, since any real coordinate, zero included, could be an
  // expected value.
  Vector3 point{std::numeric_limits<float>::quiet_NaN()};  // casts, when checked
  // The limit is inclusive: a box top 4.5 away is hit with a limit of 4.5 and missed with 4.49.
  float maxDistance = Physics::kInfinity;
  // In degrees. A box of half extent 0.1 turned 45 about y reaches 0.1 / kS = 0.141 along x, so
  // its corner touches the unit box when the centre is at 0.5 + 0.141.
  Vector3 euler{0};     // box query rotation
};

// Also cos 45, so (kS, 0, kS) is a unit normal. Dividing by it turns a depth along that normal
// into a length along x: the turned box's face is 0.25 from its centre, so a ray along x meets it
// 0.25 / kS = 0.354 out, at distance 5 - 0.354. The crossed ridges are each 0.7071 high, so they
// touch with the centres 1 / kS = 1.414 apart.
constexpr float kS = 0.70710678f;  // sin 45
const Vector3 kZero{0, 0, 0};
const Vector3 kNoPoint{std::numeric_limits<float>::quiet_NaN()};
const Vector3 kDown{0, -1, 0};

// Scene: a unit box at the origin; a box turned 45 degrees about y and scaled (2, 1, 0.5) at
// (10, 0, 0) (world half extents 1, 0.5, 0.25); a sphere of radius 0.5 scaled (1, 3, 1) at (0, 0, 10)
// (world radius 1.5); a closed cube mesh scaled (2, 1, 1) at (10, 0, 10); a unit box turned 45
// degrees about z at (20, 0, 0) (its top is a ridge along z at height 0.7071).
const Case kCases[] = {
    // Rays.
    {"ray onto box top", Shape::Box, Query::Ray, {0, 5, 0}, kDown, 0, true, 4.5f, {0, 1, 0}, {0, 0.5f, 0}},
    {"ray just inside box edge", Shape::Box, Query::Ray, {0.49f, 5, 0}, kDown, 0, true, 4.5f, {0, 1, 0}},
    {"ray just past box edge", Shape::Box, Query::Ray, {0.51f, 5, 0}, kDown, 0, false},
    {"ray from inside box", Shape::Box, Query::Ray, {0, 0, 0}, kDown, 0, false},
    {"ray from box surface inward", Shape::Box, Query::Ray, {0, 0.5f, 0}, kDown, 0, true, 0, {0, 1, 0}},
    {"ray stops short of box", Shape::Box, Query::Ray, {0, 5, 0}, kDown, 0, false, 0, kZero, kNoPoint, 4.49f},
    {"ray reaches box exactly", Shape::Box, Query::Ray, {0, 5, 0}, kDown, 0, true, 4.5f, {0, 1, 0}, kNoPoint,
     4.5f},
    {"ray onto turned box top", Shape::TurnedBox, Query::Ray, {10, 5, 0}, kDown, 0, true, 4.5f, {0, 1, 0}},
    {"ray along x meets turned box's z face", Shape::TurnedBox, Query::Ray, {15, 0, 0}, {-1, 0, 0}, 0, true,
     5 - 0.25f / kS, {kS, 0, kS}},
    {"ray where an unturned box would be", Shape::TurnedBox, Query::Ray, {10.9f, 5, 0}, kDown, 0, false},
    {"ray along the turned long axis", Shape::TurnedBox, Query::Ray, {10 + 0.95f * kS, 5, -0.95f * kS}, kDown, 0,
     true, 4.5f, {0, 1, 0}},
    {"ray onto scaled sphere", Shape::Sphere, Query::Ray, {0, 5, 10}, kDown, 0, true, 3.5f, {0, 1, 0}, {0, 1.5f, 10}},
    {"ray grazing scaled sphere", Shape::Sphere, Query::Ray, {1.49f, 5, 10}, kDown, 0, true,
     5 - std::sqrt(1.5f * 1.5f - 1.49f * 1.49f), glm::normalize(Vector3(1.49f, std::sqrt(1.5f * 1.5f - 1.49f * 1.49f), 0))},
    {"ray past scaled sphere", Shape::Sphere, Query::Ray, {1.51f, 5, 10}, kDown, 0, false},
    {"ray from inside sphere", Shape::Sphere, Query::Ray, {0, 1, 10}, kDown, 0, false},
    {"ray onto mesh cube top", Shape::MeshCube, Query::Ray, {10, 5, 10}, kDown, 0, true, 4.5f, {0, 1, 0}},
    {"ray from inside mesh meets the bottom's underside", Shape::MeshCube, Query::Ray, {10, 0, 10}, kDown, 0, true,
     0.5f, {0, -1, 0}, {10, -0.5f, 10}},
    {"ray from inside mesh going up meets the top from below", Shape::MeshCube, Query::Ray, {10.5f, 0.2f, 10},
     {0, 1, 0}, 0, true, 0.3f, {0, 1, 0}},
    {"ray just inside scaled mesh", Shape::MeshCube, Query::Ray, {10.99f, 5, 10}, kDown, 0, true, 4.5f, {0, 1, 0}},
    {"ray just past scaled mesh", Shape::MeshCube, Query::Ray, {11.01f, 5, 10}, kDown, 0, false},
    {"ray from a thousand up onto mesh", Shape::MeshCube, Query::Ray, {10.3f, 1000, 10.2f}, kDown, 0, true, 999.5f,
     {0, 1, 0}},
    {"ray from a thousand up onto sphere", Shape::Sphere, Query::Ray, {0, 1000, 10}, kDown, 0, true, 998.5f, {0, 1, 0}},
    // Sphere casts (radius 0.25 unless stated).
    {"cast onto box top", Shape::Box, Query::Cast, {0, 5, 0}, kDown, 0.25f, true, 4.25f, {0, 1, 0}, {0, 0.5f, 0}},
    {"cast onto box edge", Shape::Box, Query::Cast, {0.74f, 5, 0}, kDown, 0.25f, true, 4.43f,
     glm::normalize(Vector3(0.24f, 0.07f, 0)), {0.5f, 0.5f, 0}},
    {"cast onto box corner", Shape::Box, Query::Cast, {0.5f + 0.2f * kS, 5, 0.5f + 0.2f * kS}, kDown, 0.25f, true,
     4.35f, glm::normalize(Vector3(0.2f * kS, 0.15f, 0.2f * kS)), {0.5f, 0.5f, 0.5f}},
    {"cast just past box corner", Shape::Box, Query::Cast, {0.5f + 0.26f * kS, 5, 0.5f + 0.26f * kS}, kDown, 0.25f,
     false},
    {"cast just past box edge", Shape::Box, Query::Cast, {0.76f, 5, 0}, kDown, 0.25f, false},
    {"cast starting in overlap", Shape::Box, Query::Cast, {0, 0.6f, 0}, kDown, 0.25f, false},
    {"cast along x onto turned box face", Shape::TurnedBox, Query::Cast, {15, 0, 0}, {-1, 0, 0}, 0.25f, true,
     5 - 0.5f / kS, {kS, 0, kS}},
    {"cast onto scaled sphere", Shape::Sphere, Query::Cast, {0, 5, 10}, kDown, 0.25f, true, 3.25f, {0, 1, 0},
     {0, 1.5f, 10}},
    {"cast just past scaled sphere", Shape::Sphere, Query::Cast, {1.76f, 5, 10}, kDown, 0.25f, false},
    {"cast onto mesh cube top", Shape::MeshCube, Query::Cast, {10, 5, 10}, kDown, 0.25f, true, 4.25f, {0, 1, 0},
     {10, 0.5f, 10}},
    {"cast onto mesh cube edge", Shape::MeshCube, Query::Cast, {11.24f, 5, 10}, kDown, 0.25f, true, 4.43f,
     glm::normalize(Vector3(0.24f, 0.07f, 0)), {11, 0.5f, 10}},
    {"cast onto mesh cube corner", Shape::MeshCube, Query::Cast, {11 + 0.2f * kS, 5, 10.5f + 0.2f * kS}, kDown, 0.25f,
     true, 4.35f, glm::normalize(Vector3(0.2f * kS, 0.15f, 0.2f * kS)), {11, 0.5f, 10.5f}},
    {"cast along the turned box's long side", Shape::TurnedBox, Query::Cast, {10 - 5 * kS, 0, 5 * kS}, {kS, 0, -kS},
     0.25f, true, 5 - 1.25f, {-kS, 0, kS}},
    {"cast just past mesh cube", Shape::MeshCube, Query::Cast, {11.26f, 5, 10}, kDown, 0.25f, false},
    // Sphere overlaps.
    {"sphere 0.01 above box", Shape::Box, Query::Sphere, {0, 0.71f, 0}, kZero, 0.2f, false},
    {"sphere 0.01 into box", Shape::Box, Query::Sphere, {0, 0.69f, 0}, kZero, 0.2f, true},
    {"sphere touching box", Shape::Box, Query::Sphere, {0, 0.75f, 0}, kZero, 0.25f, true},
    {"sphere off box corner", Shape::Box, Query::Sphere, {0.53f, 0.53f, 0.53f}, kZero, 0.05f, false},
    {"sphere on box corner", Shape::Box, Query::Sphere, {0.53f, 0.53f, 0.53f}, kZero, 0.053f, true},
    {"sphere inside box", Shape::Box, Query::Sphere, {0, 0, 0}, kZero, 0.1f, true},
    {"sphere 0.01 off turned box face", Shape::TurnedBox, Query::Sphere, {10 + 0.46f * kS, 0, 0.46f * kS}, kZero, 0.2f,
     false},
    {"sphere 0.01 into turned box face", Shape::TurnedBox, Query::Sphere, {10 + 0.44f * kS, 0, 0.44f * kS}, kZero,
     0.2f, true},
    {"sphere where an unturned box would be", Shape::TurnedBox, Query::Sphere, {10.9f, 0, 0}, kZero, 0.2f, false},
    {"sphere 0.01 off scaled sphere", Shape::Sphere, Query::Sphere, {0, 1.71f, 10}, kZero, 0.2f, false},
    {"sphere 0.01 into scaled sphere", Shape::Sphere, Query::Sphere, {0, 1.69f, 10}, kZero, 0.2f, true},
    {"sphere 0.05 off mesh top", Shape::MeshCube, Query::Sphere, {10, 0.75f, 10}, kZero, 0.2f, false},
    {"sphere 0.05 into mesh top", Shape::MeshCube, Query::Sphere, {10, 0.65f, 10}, kZero, 0.2f, true},
    {"sphere 0.01 off scaled mesh side", Shape::MeshCube, Query::Sphere, {11.21f, 0, 10}, kZero, 0.2f, false},
    {"sphere 0.01 into scaled mesh side", Shape::MeshCube, Query::Sphere, {11.19f, 0, 10}, kZero, 0.2f, true},
    {"sphere inside mesh touches no triangle", Shape::MeshCube, Query::Sphere, {10, 0, 10}, kZero, 0.1f, false},
    // Box overlaps (half extent given; rotation in euler).
    {"box 0.01 above box", Shape::Box, Query::BoxQuery, {0, 0.61f, 0}, kZero, 0.1f, false},
    {"box 0.01 into box", Shape::Box, Query::BoxQuery, {0, 0.59f, 0}, kZero, 0.1f, true},
    {"turned box corner 0.01 off box", Shape::Box, Query::BoxQuery, {0.5f + 0.1f / kS + 0.01f, 0, 0}, kZero, 0.1f, false,
     0, kZero, kNoPoint, Physics::kInfinity, {0, 45, 0}},
    {"turned box corner 0.01 into box", Shape::Box, Query::BoxQuery, {0.5f + 0.1f / kS - 0.01f, 0, 0}, kZero, 0.1f,
     true, 0, kZero, kNoPoint, Physics::kInfinity, {0, 45, 0}},
    {"crossed ridges 0.01 apart", Shape::EdgeBox, Query::BoxQuery, {20, 1 / kS + 0.01f, 0}, kZero, 0.5f, false, 0, kZero,
     kNoPoint, Physics::kInfinity, {45, 0, 0}},
    {"crossed ridges 0.01 into each other", Shape::EdgeBox, Query::BoxQuery, {20, 1 / kS - 0.01f, 0}, kZero, 0.5f, true,
     0, kZero, kNoPoint, Physics::kInfinity, {45, 0, 0}},
    {"box 0.01 off turned box face", Shape::TurnedBox, Query::BoxQuery, {10 + 0.36f * kS, 0, 0.36f * kS}, kZero, 0.1f,
     false, 0, kZero, kNoPoint, Physics::kInfinity, {0, 45, 0}},
    {"box 0.01 into turned box face", Shape::TurnedBox, Query::BoxQuery, {10 + 0.34f * kS, 0, 0.34f * kS}, kZero, 0.1f,
     true, 0, kZero, kNoPoint, Physics::kInfinity, {0, 45, 0}},
    {"box 0.01 off scaled sphere", Shape::Sphere, Query::BoxQuery, {0, 1.61f, 10}, kZero, 0.1f, false},
    {"box 0.01 into scaled sphere", Shape::Sphere, Query::BoxQuery, {0, 1.59f, 10}, kZero, 0.1f, true},
    {"box 0.03 off mesh top", Shape::MeshCube, Query::BoxQuery, {10, 0.63f, 10}, kZero, 0.1f, false},
    {"box 0.03 into mesh top", Shape::MeshCube, Query::BoxQuery, {10, 0.57f, 10}, kZero, 0.1f, true},
    {"turned box 0.02 off mesh top edge", Shape::MeshCube, Query::BoxQuery, {11, 0.5f + 0.1f / kS + 0.02f, 10}, kZero,
     0.1f, false, 0, kZero, kNoPoint, Physics::kInfinity, {0, 0, 45}},
    {"turned box 0.02 into mesh top edge", Shape::MeshCube, Query::BoxQuery, {11, 0.5f + 0.1f / kS - 0.02f, 10}, kZero,
     0.1f, true, 0, kZero, kNoPoint, Physics::kInfinity, {0, 0, 45}},
    {"box inside mesh touches no triangle", Shape::MeshCube, Query::BoxQuery, {10, 0, 10}, kZero, 0.2f, false},
};

class QueryTableTest : public test::PhysicsWorld {};

TEST_F(QueryTableTest, EveryQueryAgainstEveryShape) {
  // One slot for each Shape value, in the order of the enum. All five stay in the scene for every
  // case, so a query must also leave the other four alone.
  Collider* shapes[5];
  shapes[0] = Box({0, 0, 0});
  // Unit size, so its faces lie at 0.5 from the origin on each axis.
  shapes[1] = Box({10, 0, 0}, {1, 1, 1}, {0, 45, 0}, {2, 1, 0.5f});
  shapes[2] = Sphere({0, 0, 10}, 0.5f, {1, 3, 1});
  // The radius follows the largest scale factor: 0.5 * 3 = 1.5 in every direction, so the collider
  // stays a sphere.
  shapes[3] = MeshShape(CubeMesh(), {10, 0, 10}, {0, 0, 0}, {2, 1, 1});
  // Turned about z, with its top ridge along z. The query box in the ridge cases is turned about
  // x, so its lower ridge runs along x and the two meet edge against edge.
  shapes[4] = Box({20, 0, 0}, {1, 1, 1}, {0, 0, 45});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Collider* want = shapes[static_cast<int>(c.shape)];
    if (c.query == Query::Ray || c.query == Query::Cast) {
      RaycastHit hit;
      bool got = c.query == Query::Ray
                     ? Physics::Raycast(c.origin, c.direction, hit, c.maxDistance)
                     : Physics::SphereCast(c.origin, c.size, c.direction, hit, c.maxDistance);
      // A wrong outcome ends the whole test here, because the hit data below would mean nothing.
      ASSERT_EQ(got, c.hit);
      // An expected miss has no distance, normal or point to compare.
      if (!got) continue;
      EXPECT_EQ(hit.collider.get(), want);
      // The near misses in the table leave gaps of about 0.01, far more than this tolerance, so
      // rounding cannot turn one into the other.
      EXPECT_NEAR(hit.distance, c.distance, 2e-4f);
      EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 2e-3f) << hit.normal.x << " " << hit.normal.y << " "
                                                                 << hit.normal.z;
      // Comparing against the NaN marker would always fail, so unchecked points have to be
      // skipped.
      if (!std::isnan(c.point.x)) {
        EXPECT_NEAR(glm::length(hit.point - c.point), 0, 2e-4f);
      }
      // Holds for rays alone: a cast's distance locates the sphere's centre, while its point lies
      // one radius away on the surface.
      if (c.query == Query::Ray) {
        EXPECT_NEAR(glm::length(hit.point - (c.origin + c.direction * hit.distance)), 0, 1e-4f);
      }
    } else {
      // Meshes are tested as surfaces, so a small sphere or box wholly inside the mesh cube is
      // expected to find nothing, whereas the same sphere inside a box collider is found.
      auto found = c.query == Query::Sphere ? Physics::OverlapSphere(c.origin, c.size)
                                            : Physics::OverlapBox(c.origin, Vector3(c.size), Euler(c.euler));
      if (c.hit) {
        // Has to stop the test on a wrong count, as the next line would read past the end of an
        // empty result.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].get(), want);
      } else {
        EXPECT_TRUE(found.empty());
      }
    }
  }
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

// Equal distances need a fixed winner, or the result would depend on the order in which the tree
// is walked.
TEST_F(QueryTableTest, TiesGoToTheFirstCreatedColliderAndTheLowestTriangle) {
  // Two boxes with the same top: the one created first is the closest hit, whatever the tree does.
  auto* first = Box({0, 0, 0});
  // Spans x from -0.3 to 0.7 and shares the top at y = 0.5, so a ray at x = 0.1 meets both boxes
  // at distance 4.5.
  Box({0.2f, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.1f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), first);
  // A flat grid hit on a cell's diagonal meets both of the cell's triangles at once.
  auto* grid = MeshShape(GridMesh(4, 1, [](float, float) { return 0.0f; }), {10, 0, 0});
  // The grid spans x from 8 to 12 and z from -2 to 2. The ray comes down at (9.5, 0.5), the middle
  // of cell (1, 2), and so on the diagonal shared by its two triangles.
  ASSERT_TRUE(Physics::Raycast({10 - 2 + 1.5f, 5, -2 + 2.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), grid);
  // Cell (1, 2) is number 2 * 4 + 1 = 9 in row order, so its triangles are 18 and 19, and the
  // lower index must win.
  EXPECT_EQ(hit.triangleIndex, 2 * (2 * 4 + 1)) << "cell (1, 2): its first triangle";
  // The sphere comes down on the same diagonal and reaches both triangles at once, so the same
  // rule has to pick 18.
  ASSERT_TRUE(Physics::SphereCast({10 - 2 + 1.5f, 5, -2 + 2.5f}, 0.1f, {0, -1, 0}, hit));
  EXPECT_EQ(hit.triangleIndex, 2 * (2 * 4 + 1));
}

}  // namespace
}  // namespace pel
