// Procedural mesh kit: closed, outward-facing primitives, slots, determinism and description errors.
#include "platform/content/mesh_kit.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "support/world.h"

namespace pel {
namespace {

using nlohmann::json;
using MeshKitTest = test::World;

using Key = std::tuple<long, long, long>;
// Builds meshes from JSON descriptions and checks their geometry with helpers that work on any
// triangle list. Faces keep their own corners, so the helpers match neighbouring triangles by
// positions rounded to 1e-4 instead of by index. On top of that, the tests compare volumes, bounds
// and slots with values worked out by hand, check that seeds repeat and vary a mesh, and follow
// parts through placement and arrays. The last test pins the wording and path of the errors for
// bad descriptions.
Key Quantize(const Vector3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Empty when every edge is used once in each direction by non-degenerate triangles whose
// stored normals agree with their winding; otherwise the first problem found.
std::string ClosedSurfaceProblem(const Mesh& m) {
  // Counts directed edges. Two neighbours wound the same way run along their shared edge in
  // opposite directions, so a sound surface has one entry for each direction.
  std::map<std::pair<Key, Key>, int> edges;
  const auto& v = m.vertices();
  const auto& n = m.normals();
  if (n.size() != v.size()) return "normals missing";
  auto tris = m.AllTriangles();
  for (size_t i = 0; i < tris.size(); i += 3) {
    const Vector3 &a = v[tris[i]], &b = v[tris[i + 1]], &c = v[tris[i + 2]];
    Vector3 f = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area. Testing it first also keeps
    // Normalized below from receiving a zero vector.
    if (glm::length(f) < 1e-7f) return "degenerate triangle " + std::to_string(i / 3);
    for (int k = 0; k < 3; ++k)
      if (glm::dot(n[tris[i + k]], Normalized(f)) < 0.999f) return "normal not the face normal at " + std::to_string(i / 3);
    Key ka = Quantize(a), kb = Quantize(b), kc = Quantize(c);
    ++edges[{ka, kb}];
    ++edges[{kb, kc}];
    ++edges[{kc, ka}];
  }
  for (auto& [e, count] : edges) {
    // A count of 2 means that two triangles run the same way along an edge, as with a flipped
    // neighbour or a doubled face.
    if (count != 1) return "edge used " + std::to_string(count) + " times in one direction";
    // The reverse edge is looked up and not inserted, since the map is being iterated; a hole in
    // the surface shows up as a missing reverse.
    auto back = edges.find({e.second, e.first});
    if (back == edges.end()) return "open edge (no triangle on the other side)";
  }
  return "";
}

// Sums the signed volumes of tetrahedra between the origin and the triangles. On a closed surface
// the parts outside the solid cancel, so the origin may lie anywhere, and the sum is positive when
// the faces point outward.
double Volume(const Mesh& m) {
  double vol = 0;
  auto tris = m.AllTriangles();
  const auto& v = m.vertices();
  for (size_t i = 0; i < tris.size(); i += 3)
    vol += glm::dot(v[tris[i]], glm::cross(v[tris[i + 1]], v[tris[i + 2]])) / 6.0;
  return vol;
}

// Every face of a convex solid faces away from a point inside it.
bool FacesPointAwayFrom(const Mesh& m, const Vector3& inside) {
  auto tris = m.AllTriangles();
  const auto& v = m.vertices();
  for (size_t i = 0; i < tris.size(); i += 3) {
    Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
    // Compares the face normal with the direction from the inner point to the face's centroid.
    // Zero fails as well, which covers degenerate triangles and faces in a plane through that
    // point.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) <= 0) return false;
  }
  return true;
}

// Area of a regular n-gon with circumradius r, made of n triangles. For r = 1 and n = 4 it gives
// 0.5 * 4 * 1 = 2, the square whose diagonal is 2.
float NGonArea(float r, int n) { return 0.5f * n * r * r * std::sin(2 * kPi / n); }

// A failed build is recorded as a test failure and yields an empty mesh, so callers can go on
// without testing for null.
MeshPtr Build(const json& j) {
  auto r = BuildKitMesh(j);
  EXPECT_TRUE(r.ok()) << j.dump() << ": " << (r.ok() ? "" : r.error());
  return r.ok() ? r.value() : std::make_shared<Mesh>();
}

struct Closed {
  const char* what;
  json desc;
  // The highest slot in use plus one, as unused lower slots keep their place: a cone in slot 3
  // gives 4.
  int subMeshes;
  Vector3 min, max;
  // Set for solids whose faces can be tested against the centre of the bounds; a washer's inner
  // wall, for instance, faces toward that centre.
  bool convex;
  double volume;  // analytic, or < 0 when only the sign is known
};

TEST_F(MeshKitTest, ClosedPrimitivesAreWatertightOutwardAndTheRightSize) {
  // For size (1, 0.5, 2) the ridge is 1 long: the prism has 0.25 and the two ends together form a
  // pyramid of about 0.167, giving about 0.417.
  const float hip = 1 * 0.5f * 1 / 2.0f + 1 * (2 - 1) * 0.5f / 3.0f;  // prism part + pyramid ends
  // Height over 3 times the sum of both end areas and their geometric mean; with height 2 this
  // gives about 3.031.
  const float frustum = 2.0f / 3.0f * (NGonArea(1, 6) + NGonArea(0.5f, 6) + std::sqrt(NGonArea(1, 6) * NGonArea(0.5f, 6)));
  // The radius reaches the corners, not the flats, so bounds depend on where the corners lie. The
  // 12-sided cone has corners half a step, 15 degrees, off the axes and reaches cos 15 = 0.96593,
  // while the 8-segment washer has corners on the axes and reaches 1. Stairs count blocks of 0.5
  // by 0.25 in columns of 1, 2, 3 and 4, which makes 10 blocks and a volume of 1.25. The 180
  // degree washer arc with 3 segments is half a hexagon.
  std::vector<Closed> cases = {
      {"box", {{"kit", "box"}, {"size", {1, 2, 3}}}, 1, {-0.5f, 0, -1.5f}, {0.5f, 2, 1.5f}, true, 6},
      {"gable roof", {{"kit", "gable"}, {"size", {2, 1, 3}}, {"slot", 1}, {"endSlot", 0}}, 2, {-1, 0, -1.5f}, {1, 1, 1.5f}, true, 3},
      {"hip roof", {{"kit", "hip"}, {"size", {1, 0.5, 2}}}, 1, {-0.5f, 0, -1}, {0.5f, 0.5f, 1}, true, hip},
      {"wide hip roof", {{"kit", "hip"}, {"size", {2, 0.5, 1}}}, 1, {-1, 0, -0.5f}, {1, 0.5f, 0.5f}, true, hip},
      {"pyramid", {{"kit", "hip"}, {"size", {1, 1, 1}}}, 1, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, true, 1.0 / 3},
      {"cylinder", {{"kit", "cylinder"}, {"radius", 1}, {"height", 2}, {"segments", 4}}, 1,
       {-0.70711f, 0, -0.70711f}, {0.70711f, 2, 0.70711f}, true, NGonArea(1, 4) * 2},
      {"cone", {{"kit", "cone"}, {"radius", 1}, {"height", 3}, {"segments", 12}, {"slot", 3}}, 4,
       {-0.96593f, 0, -0.96593f}, {0.96593f, 3, 0.96593f}, true, NGonArea(1, 12)},
      {"frustum", {{"kit", "frustum"}, {"bottomRadius", 1}, {"topRadius", 0.5}, {"height", 2}, {"segments", 6}}, 1,
       {-0.86603f, 0, -1}, {0.86603f, 2, 1}, true, frustum},
      {"upside-down cone", {{"kit", "frustum"}, {"bottomRadius", 0}, {"topRadius", 1}, {"height", 1}, {"segments", 4}}, 1,
       {-0.70711f, 0, -0.70711f}, {0.70711f, 1, 0.70711f}, true, NGonArea(1, 4) / 3},
      {"icosphere", {{"kit", "icosphere"}, {"radius", 2}, {"subdivisions", 2}}, 1, {-2, -2, -2}, {2, 2, 2}, true, -1},
      {"washer", {{"kit", "ring"}, {"outerRadius", 1}, {"innerRadius", 0.5}, {"height", 0.25}, {"segments", 8}}, 1,
       {-1, 0, -1}, {1, 0.25f, 1}, false, (NGonArea(1, 8) - NGonArea(0.5f, 8)) * 0.25f},
      {"tube", {{"kit", "ring"}, {"profile", "tube"}, {"outerRadius", 1}, {"innerRadius", 0.6}, {"height", 0.4},
                {"segments", 12}, {"tubeSegments", 4}}, 1, {-1, 0, -1}, {1, 0.4f, 1}, false, -1},
      {"washer arc", {{"kit", "ring"}, {"outerRadius", 1}, {"innerRadius", 0.5}, {"height", 0.5}, {"segments", 3}, {"arc", 180}}, 1,
       {-1, 0, 0}, {1, 0.5f, 0.86603f}, false, (NGonArea(1, 6) - NGonArea(0.5f, 6)) * 0.5f * 0.5f},
      {"tube arc", {{"kit", "ring"}, {"profile", "tube"}, {"outerRadius", 2}, {"innerRadius", 1.5}, {"height", 0.5},
                    {"arc", 90}, {"segments", 6}}, 1, {0, 0, 0}, {1.96651f, 0.5f, 1.96651f}, false, -1},
      {"L extrusion", {{"kit", "extrude"}, {"outline", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, {"height", 0.5}}, 1,
       {0, 0, 0}, {2, 0.5f, 2}, false, 1.5},
      {"clockwise star extrusion",
       {{"kit", "extrude"}, {"outline", {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}}}, {"height", 1}}, 1,
       {-3, 0, -3}, {3, 1, 3}, false, 12},
      {"stairs", {{"kit", "stairs"}, {"width", 1}, {"height", 1}, {"depth", 2}, {"steps", 4}}, 1, {-0.5f, 0, -1}, {0.5f, 1, 1}, false,
       0.5 * 0.25 * 10},
      {"island", {{"kit", "island"}, {"radius", 12}, {"seed", 7}}, 3, {-15, -2, -15}, {15, 1, 15}, false, -1},
      {"cliff island", {{"kit", "island"}, {"radius", 15}, {"beachWidth", 0}, {"cliffHeight", 3}, {"seed", 2}}, 2,
       {-20, -2, -20}, {20, 3, 20}, false, -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    MeshPtr m = Build(c.desc);
    ASSERT_GT(m->triangleCount(), 0);
    EXPECT_EQ(ClosedSurfaceProblem(*m), "");
    double vol = Volume(*m);
    EXPECT_GT(vol, 0) << "faces point outward";
    if (c.volume > 0) {
      // The tolerance is relative, a thousandth of the expected volume, so large and small shapes
      // are held to the same standard.
      EXPECT_NEAR(vol, c.volume, 1e-3 * c.volume);
    }
    EXPECT_EQ(m->subMeshCount(), c.subMeshes);
    // Wrapping the literals in std::string compares the text; comparing two char pointers would
    // compare addresses.
    if (c.what == std::string("island") || c.what == std::string("cliff island")) {
      // The island's outline wanders with its seed: check the heights exactly and the spread loosely.
      EXPECT_NEAR(m->bounds().max().y, c.max.y, 1e-4);
      EXPECT_NEAR(m->bounds().min().y, c.min.y, 1e-4);
      EXPECT_LT(m->bounds().max().x, c.max.x);
      EXPECT_GT(m->bounds().min().z, c.min.z);
      // For the island of radius 12 the table allows a half-width of 15, so its full width must
      // exceed 18 while staying inside the limits.
      EXPECT_GT(m->bounds().size().x, 2 * c.max.x * 0.6f);
      // Skips the exact bounds and convexity checks below, which an outline shaped by a seed
      // cannot meet.
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m->bounds().min()[k], c.min[k], 1e-4) << "axis " << k;
      EXPECT_NEAR(m->bounds().max()[k], c.max[k], 1e-4) << "axis " << k;
    }
    if (c.convex) {
      EXPECT_TRUE(FacesPointAwayFrom(*m, m->bounds().center));
    }
  }
}

TEST_F(MeshKitTest, MeshesAreFlatShadedWhiteWithSixteenBitIndicesWhenTheyFit) {
  MeshPtr box = Build({{"kit", "box"}});
  // 12 triangles with 3 corners of their own make 36; a box with shared corners would need 8.
  EXPECT_EQ(box->vertices().size(), 36u) << "corners are not shared between faces";
  EXPECT_EQ(box->indexFormat(), IndexFormat::UInt16);
  for (auto& c : box->colors()) EXPECT_EQ(c, Color(1, 1, 1, 1));
  // The loop above would also pass over an empty list, so the count is what proves that the
  // vertices have colors.
  ASSERT_EQ(box->colors().size(), box->vertices().size());
  // For a unit normal the absolute components add up to 1 only when it lies along an axis; a
  // slanted one gives more.
  for (auto& n : box->normals()) {
    // A box's faces face along the axes.
    EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1, 1e-5);
  }

  // 5 spheres of 5,120 faces need more than 65,535 corners.
  MeshPtr big = Build({{"kit", "icosphere"}, {"subdivisions", 4}, {"array", {{"count", 5}, {"position", {2, 0, 0}}}}});
  EXPECT_GT(big->vertices().size(), 65535u);
  EXPECT_EQ(big->indexFormat(), IndexFormat::UInt32);
  EXPECT_EQ(ClosedSurfaceProblem(*big), "");
}

TEST_F(MeshKitTest, SameParametersGiveTheSameMeshAndSeedsVaryIt) {
  const json island = {{"kit", "island"}, {"radius", 14}, {"waviness", 0.3}, {"seed", 11}};
  const json rock = {{"kit", "icosphere"}, {"radius", 1}, {"jitter", 0.3}, {"seed", 5}};
  // Puts the shared generator in a known state, so the comparison at the end shows whether
  // building drew from it.
  Random::InitState(42);
  const Random::State before = Random::GetState();
  for (const json& j : {island, rock}) {
    MeshPtr a = Build(j), b = Build(j);
    EXPECT_EQ(a->vertices(), b->vertices());
    EXPECT_EQ(a->normals(), b->normals());
    for (int s = 0; s < a->subMeshCount(); ++s) EXPECT_EQ(a->GetTriangles(s), b->GetTriangles(s));
    json other = j;
    // Differs from both seeds above, 11 and 5, so one replacement serves both shapes.
    other["seed"] = 12;
    EXPECT_NE(Build(other)->vertices(), a->vertices()) << "the seed shapes it";
  }
  EXPECT_EQ(Random::GetState(), before) << "the kit leaves the game's random sequence alone";
}

// Corners are stored once per face, so jitter has to move the copies of one corner alike;
// otherwise the rounded positions differ and the closed-surface check finds open edges.
TEST_F(MeshKitTest, JitteredRocksStayClosedWithinTheirJitter) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    MeshPtr m = Build({{"kit", "icosphere"}, {"radius", 1}, {"subdivisions", 1}, {"jitter", 0.4}, {"seed", seed}});
    EXPECT_EQ(ClosedSurfaceProblem(*m), "") << "seed " << seed;
    EXPECT_GT(Volume(*m), 0);
    // Both start beyond any expected distance, so the first vertex replaces them.
    float lo = 10, hi = 0;
    for (auto& v : m->vertices()) {
      lo = std::min(lo, glm::length(v));
      hi = std::max(hi, glm::length(v));
    }
    // With radius 1 and jitter 0.4 a corner may lie between 0.6 and 1.4 from the centre; the small
    // margin absorbs rounding.
    EXPECT_GE(lo, 0.6f - 1e-5f);
    EXPECT_LE(hi, 1.4f + 1e-5f);
    EXPECT_GT(hi - lo, 0.2f) << "jitter moved the corners";
  }
}

TEST_F(MeshKitTest, IslandHasAFlatTopBeachAndCliffInTheirSlots) {
  MeshPtr m = Build({{"kit", "island"}, {"radius", 12}, {"cliffHeight", 1.5}, {"beachWidth", 1.5}, {"seed", 3}});
  ASSERT_EQ(m->subMeshCount(), 3);
  const auto& v = m->vertices();
  const auto& n = m->normals();
  // Top: flat at the cliff height and facing up, over most of the island; only its rounded lip
  // dips a little toward the cliff.
  float topArea = 0;
  auto tris = m->GetTriangles(0);
  for (size_t i = 0; i < tris.size(); i += 3) {
    const Vector3 &a = v[tris[i]], &b = v[tris[i + 1]], &c = v[tris[i + 2]];
    // The lip may dip to 1.5 - 0.1875 = 1.3125.
    for (const Vector3* p : {&a, &b, &c}) EXPECT_GE(p->y, 1.5f - 0.15f * 1.25f);
    EXPECT_GT(n[tris[i]].y, 0.3f) << "grass faces the sky";
    // The exact comparison is intended: a triangle counts as building ground only if its three
    // corners lie precisely at the cliff height, which leaves out the lip.
    if (a.y == 1.5f && b.y == 1.5f && c.y == 1.5f) topArea += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  // A disc of radius 8 has an area of about 201, against about 452 for the full radius of 12.
  EXPECT_GT(topArea, kPi * 8 * 8) << "room to build";
  // Beach: between just under the sea and its inner height, sloping gently.
  bool reachesWater = false;
  for (uint32_t i : m->GetTriangles(2)) {
    EXPECT_LE(v[i].y, 0.25f + 1e-5f);
    EXPECT_GT(v[i].y, -0.2f);
    reachesWater = reachesWater || v[i].y < 0;
  }
  EXPECT_TRUE(reachesWater);
  // Cliff and base: from under the grass lip to the underside below the sea.
  float lowest = 0, highest = -10;
  for (uint32_t i : m->GetTriangles(1)) {
    lowest = std::min(lowest, v[i].y);
    highest = std::max(highest, v[i].y);
  }
  EXPECT_GT(highest, 1.5f - 0.15f * 1.25f);
  // Strictly below the grass: the cliff's faces end under the lip and do not reach the flat top.
  EXPECT_LT(highest, 1.5f);
  EXPECT_NEAR(lowest, -2.0f, 1e-5);
}

TEST_F(MeshKitTest, CombinedPartsLandInTheirSlotsWhereTheyArePlaced) {
  MeshPtr m = Build({{"kit", "combine"},
                     {"parts",
                      {{{"kit", "box"}, {"size", {1, 1, 1}}, {"slot", 0}},
                       {{"kit", "cone"}, {"radius", 0.5}, {"height", 1}, {"segments", 5}, {"slot", 2},
                        {"position", {0, 1, 0}}},
                       {{"kit", "box"}, {"size", {0.2, 0.2, 0.2}}, {"slot", 3}, {"position", {2, 0, 0}},
                        {"rotation", {0, 90, 0}}, {"scale", [] { return json::array({-1, 1, 2}); }()}}}}});
  ASSERT_EQ(m->subMeshCount(), 4);
  // Slot 1 is used by no part, yet it stays as an empty submesh so that slots 2 and 3 keep their
  // numbers.
  EXPECT_TRUE(m->GetTriangles(1).empty()) << "an unused slot keeps its place";
  EXPECT_EQ(m->GetTriangles(0).size(), 36u);
  // Five side triangles and five for the base.
  EXPECT_EQ(m->GetTriangles(2).size(), 3u * 10);
  const auto& v = m->vertices();
  for (uint32_t i : m->GetTriangles(0)) EXPECT_LE(v[i].y, 1 + 1e-5f);
  for (uint32_t i : m->GetTriangles(2)) EXPECT_GE(v[i].y, 1 - 1e-5f);
  // The mirrored, turned box: 0.4 deep along z before turning becomes 0.4 wide along x.
  Bounds small;
  bool first = true;
  for (uint32_t i : m->GetTriangles(3)) {
    // Starts from the first vertex with zero size; growing from a default box could pull in a
    // point that is not part of the mesh.
    if (first) small = Bounds(v[i], Vector3(0));
    small.Encapsulate(v[i]);
    first = false;
  }
  EXPECT_NEAR(small.size().x, 0.4f, 1e-4);
  EXPECT_NEAR(small.size().z, 0.2f, 1e-4);
  EXPECT_NEAR(small.center.x, 2, 1e-4);
  EXPECT_EQ(ClosedSurfaceProblem(*m), "") << "separate closed parts are each closed";
  EXPECT_GT(Volume(*m), 0) << "a mirrored part still faces outward";
}

TEST_F(MeshKitTest, ArraysRepeatAPartStepByStep) {
  // Four posts around the y axis, and a nested combine turned as a whole.
  MeshPtr m = Build({{"kit", "combine"},
                     {"parts",
                      {{{"kit", "box"}, {"size", {0.2, 1, 0.2}}, {"position", {2, 0, 0}},
                        {"array", {{"count", 4}, {"rotation", {0, 90, 0}}}}},
                       {{"kit", "combine"}, {"position", {0, 5, 0}}, {"rotation", {90, 0, 0}},
                        {"parts", {{{"kit", "box"}, {"size", {1, 2, 1}}, {"slot", 1}}}}}}}});
  ASSERT_EQ(m->subMeshCount(), 2);
  // Four copies of a 12-triangle box.
  EXPECT_EQ(m->GetTriangles(0).size(), 4u * 36);
  const auto& v = m->vertices();
  Bounds posts(v[m->GetTriangles(0)[0]], Vector3(0));
  for (uint32_t i : m->GetTriangles(0)) posts.Encapsulate(v[i]);
  // The array's rotation turns the already placed post about the y axis, so the four stand at x =
  // 2, z = -2, x = -2 and z = 2, and half their 0.2 width makes 2.1. Turned about their own
  // centres, they would pile up at x = 2.
  EXPECT_NEAR(posts.min().x, -2.1f, 1e-4);
  EXPECT_NEAR(posts.max().x, 2.1f, 1e-4);
  EXPECT_NEAR(posts.min().z, -2.1f, 1e-4);
  EXPECT_NEAR(posts.max().z, 2.1f, 1e-4);
  // Tipped 90 degrees about x, the 2-high box lies along z at height 5.
  Bounds lying(v[m->GetTriangles(1)[0]], Vector3(0));
  for (uint32_t i : m->GetTriangles(1)) lying.Encapsulate(v[i]);
  EXPECT_NEAR(lying.size().z, 2, 1e-4);
  EXPECT_NEAR(lying.size().y, 1, 1e-4);
  // The group is turned first and lifted afterwards; turning after the lift would swing the box
  // away from height 5.
  EXPECT_NEAR(lying.center.y, 5, 1e-4);
}

TEST_F(MeshKitTest, BadDescriptionsNameThePathAndWhatWasExpected) {
  json deep = {{"kit", "box"}};
  // Wraps the box in 17 combines, one more than the accepted depth.
  for (int i = 0; i < 17; ++i) deep = {{"kit", "combine"}, {"parts", {deep}}};
  struct Bad {
    json desc;
    std::string message;
  };
  // Messages start with the path of the offending field, array indices included. The oversized
  // integers are chosen for what they would wrap to in 32 bits: 4294967304 becomes 8, a valid
  // segment count, and 4294967296 becomes 0, a valid seed, so a check made after narrowing would
  // accept them.
  std::vector<Bad> cases = {
      {json::array({1, 2}), "mesh: expected a kit description object"},
      {{{"kit", "boxx"}}, "mesh.kit: expected one of box, gable"},
      {{{"size", {1, 1, 1}}}, "mesh.kit: expected one of"},
      {{{"kit", "box"}, {"size", {1, 0, 1}}}, "mesh.size[1]: expected a number above 0"},
      {{{"kit", "box"}, {"size", "big"}}, "mesh.size: expected an array of 3 numbers above 0"},
      {{{"kit", "box"}, {"sise", {1, 1, 1}}}, "mesh.sise: unknown field of kit \"box\""},
      {{{"kit", "box"}, {"slot", 16}}, "mesh.slot: expected an integer from 0 to 15"},
      {{{"kit", "box"}, {"scale", 0}}, "mesh.scale: expected a number other than 0"},
      {{{"kit", "cylinder"}, {"segments", 2}}, "mesh.segments: expected an integer from 3 to 128"},
      {{{"kit", "cylinder"}, {"segments", 8.5}}, "mesh.segments: expected an integer from 3 to 128"},
      {{{"kit", "cone"}, {"radius", -1}}, "mesh.radius: expected a number above 0"},
      {{{"kit", "frustum"}, {"bottomRadius", 0}, {"topRadius", 0}}, "mesh.topRadius: expected a number above 0"},
      {{{"kit", "ring"}, {"outerRadius", 0.5}, {"innerRadius", 0.6}}, "mesh.innerRadius: expected a number below outerRadius"},
      {{{"kit", "ring"}, {"profile", "round"}}, "mesh.profile: expected one of washer, tube"},
      {{{"kit", "extrude"}, {"height", 1}}, "mesh.outline: expected an array of [x, z] corners"},
      {{{"kit", "extrude"}, {"outline", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}}}, "mesh.outline: expected a simple polygon (edges"},
      {{{"kit", "extrude"}, {"outline", {{0, 0}, {1, 0}, {1, "a"}}}}, "mesh.outline[2]: expected a corner [x, z]"},
      {{{"kit", "island"}, {"radius", 0.5}}, "mesh.radius: expected a number from 1 to 100"},
      {{{"kit", "island"}, {"seed", -1}}, "mesh.seed: expected an integer from 0"},
      // Numbers that do not fit the field: never an infinity or a wrapped integer.
      {{{"kit", "box"}, {"size", {1, 3.5e38, 1}}}, "mesh.size[1]: expected a number above 0"},
      {{{"kit", "box"}, {"position", {0, 0, -1e300}}}, "mesh.position[2]: expected a number"},
      {{{"kit", "box"}, {"scale", 1e39}}, "mesh.scale: expected a number other than 0"},
      {{{"kit", "cone"}, {"radius", 1e300}}, "mesh.radius: expected a number above 0"},
      {{{"kit", "cylinder"}, {"segments", 4294967304ll}}, "mesh.segments: expected an integer from 3 to 128"},
      {{{"kit", "cylinder"}, {"segments", 18446744073709551615ull}}, "mesh.segments: expected an integer from 3 to 128"},
      {{{"kit", "island"}, {"seed", 4294967296ll}}, "mesh.seed: expected an integer from 0 to 4294967295"},
      {{{"kit", "extrude"}, {"outline", {{0, 0}, {1, 0}, {1, 1e39}}}}, "mesh.outline[2]: expected a corner [x, z]"},
      {{{"kit", "combine"}, {"parts", json::array()}}, "mesh.parts: expected a non-empty array"},
      {{{"kit", "combine"}, {"slot", 1}, {"parts", {{{"kit", "box"}}}}}, "mesh.slot: expected no slot on a combine"},
      {{{"kit", "combine"}, {"parts", {{{"kit", "box"}}, {{"kit", "combine"}, {"parts", {{{"kit", "box"}, {"position", {0, "x", 0}}}}}}}}},
       "mesh.parts[1].parts[0].position[1]: expected a number"},
      {{{"kit", "box"}, {"array", {{"count", 0}}}}, "mesh.array.count: expected an integer from 1 to 256"},
      {{{"kit", "box"}, {"array", {{"cout", 3}}}}, "mesh.array.cout: unknown field of an array"},
      {{{"kit", "island"}, {"segments", 512}, {"array", {{"count", 256}}}}, "mesh: expected at most 500000 triangles"},
      {deep, "expected combines nested at most 16 deep"},
  };
  for (auto& c : cases) {
    auto r = BuildKitMesh(c.desc, "mesh");
    ASSERT_FALSE(r.ok()) << c.desc.dump();
    // Matches a part of the message, since several entries leave out the end, such as the full
    // list of kit names.
    EXPECT_THAT(r.error(), ::testing::HasSubstr(c.message)) << c.desc.dump();
  }
  // Without a path the message still says what was expected.
  auto r = BuildKitMesh(json{{"kit", "box"}, {"size", {1, 1}}});
  ASSERT_FALSE(r.ok());
  // Compared in full, which also shows that an empty path leaves no leading dot before the field
  // name.
  EXPECT_EQ(r.error(), "size: expected an array of 3 numbers above 0");
}

}  // namespace
}  // namespace pel
