// Placement geometry as players meet it: buildings turned, scaled and with spheres as well as boxes,
// against obstacles and decoration at known world points.
#include <gtest/gtest.h>

#include <optional>

#include "buildings/building.h"
#include "buildings/grounded_checker.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "support/world.h"

namespace {

using pel::Vector3;

// Used both as object layers and, through LayerMask::Layer, as the masks the building checks
// against. They must stay distinct: if ground and structure shared a number, the ground itself
// would count as a forbidden overlap.
constexpr int kGround = 8;
constexpr int kBuildingLayer = 9;
constexpr int kStructure = 10;
constexpr int kDeco = 11;

enum class Shape { Box, Sphere };

// Describes one building for Make. The tables use designated initialisers and name only what
// differs from these defaults. C++ requires those names in declaration order, so reordering the
// fields breaks the tables.
struct Placed {
  float parentYaw = 0;
  Vector3 parentScale{1, 1, 1};
  float yaw = 0;  // the building's own turn under the parent
  Shape shape = Shape::Box;
  Vector3 size{1, 1, 1};  // box size
  float radius = 0.5f;    // sphere radius
  Vector3 center{0, 0, 0};
  int colliderLayer = kBuildingLayer;
};

// Builds a small world for each case: ground, one building under a parent, and at most one marker
// cube or probe. Expected results follow from plain arithmetic on the collider's world extents.
class PlacementGeometryTest : public pel::test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Level ground with its top at y = 0, ending at z = -0.3 (the probe cases step off it).
    auto* ground = pel::GameObject::Create("Ground");
    ground->layer = kGround;
    auto* box = ground->AddComponent<pel::BoxCollider>();
    // Along z the box spans 9.85 ± 10.15, from -0.3 to 20; along y it spans -0.5 ± 0.5, from -1 to
    // 0. Centre and size have to change together to keep the edge at -0.3.
    box->SetCenter({0, -0.5f, 9.85f});
    box->SetSize({20, 1, 20.3f});
  }

  /// A building at the origin; its collider sits on a child "Body" half a unit up.
  Building* Make(const Placed& s) {
    // The parent stays at the origin and carries its own turn and scale, so cases can tell a
    // transform inherited from above from one set on the building. A parent yaw of 30 must act
    // like a building yaw of 30.
    auto* parent = pel::GameObject::Create("Parent");
    parent->transform()->SetRotation(pel::Euler(0, s.parentYaw, 0));
    parent->transform()->SetLocalScale(s.parentScale);
    auto* root = pel::GameObject::Create("Building");
    root->layer = kBuildingLayer;
    root->transform()->SetParent(parent->transform(), false);
    root->transform()->SetLocalRotation(pel::Euler(0, s.yaw, 0));
    auto* building = root->AddComponent<Building>();
    // Three separate roles: what the building may stand on, what blocks it, and what it clears
    // away when placed.
    building->lmBuildingSurface = pel::LayerMask::Layer(kGround);
    building->lmForbiddenOverlaps = pel::LayerMask::Layer(kStructure);
    building->lmDeleteOnPlacement = pel::LayerMask::Layer(kDeco);
    auto* body = pel::GameObject::Create("Body");
    body->layer = s.colliderLayer;
    body->transform()->SetParent(root->transform(), false);
    // This offset is scaled too: under a parent scaled by 2 the body sits at y = 1, not 0.5.
    body->transform()->SetLocalPosition({0, 0.5f, 0});
    if (s.shape == Shape::Box) {
      auto* c = body->AddComponent<pel::BoxCollider>();
      c->SetSize(s.size);
      c->SetCenter(s.center);
      // The collider is entered in the building's own list by hand, as is the sphere below. The
      // cases with a collider on the forbidden layer need the building to tell its own shape from
      // an obstacle.
      building->liMyBoxColliders.push_back(c);
    } else {
      auto* c = body->AddComponent<pel::SphereCollider>();
      c->SetRadius(s.radius);
      c->SetCenter(s.center);
      building->liMySphereColliders.push_back(c);
    }
    return building;
  }

  /// A 0.1 cube centred on a world point.
  static pel::GameObject* Marker(const Vector3& p, int layer) {
    auto* go = pel::GameObject::Create("Marker");
    go->layer = layer;
    go->transform()->SetPosition(p);
    // The cube reaches 0.05 to each side of its point, so a marker at 0.9 occupies 0.85 to 0.95.
    // Expected hits and misses have to allow for that.
    go->AddComponent<pel::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    return go;
  }
};

struct Case {
  const char* name;
  Placed setup;
  std::optional<Vector3> obstacle;  // a Structure cube, or none
  bool valid;
};

TEST_F(PlacementGeometryTest, ValidityOfTurnedScaledBoxAndSphereBuildings) {
  const Vector3 y(0, 0.5f, 0);
  // Gives the point at distance d along the x axis after a turn by yaw, raised to the body's
  // height. A positive yaw swings +x towards -z, so along(30, 0.9) is about (0.78, 0.5, -0.45).
  const auto along = [&](float yaw, float d) { return pel::Euler(0, yaw, 0) * Vector3(d, 0, 0) + y; };
  // Worked extents: the long box reaches 1 along its length and 0.2 across. Stretched 3x, a width
  // of 0.4 becomes 1.2 and reaches 0.6, past a cube starting at 0.45. Under scale 2 the small box
  // spans y 1 to 2, so a cube at 1.95 touches and one at 2.6 does not. A 0.4 sphere under vertical
  // scale 2 has radius 0.8. These buildings have no probes, so one reaching past the ground's edge
  // at z = -0.3 can still be valid.
  const Case cases[] = {
      {"long box, obstacle at its far end", {.size = {2, 1, 0.4f}}, Vector3(0.9f, 0.5f, 0), false},
      {"long box turned 90: its length runs along z", {.yaw = 90, .size = {2, 1, 0.4f}}, Vector3(0.9f, 0.5f, 0), true},
      {"long box turned 90, obstacle along z", {.yaw = 90, .size = {2, 1, 0.4f}}, Vector3(0, 0.5f, 0.9f), false},
      {"turned 45, obstacle along its axis", {.yaw = 45, .size = {2, 1, 0.4f}}, along(45, 0.85f), false},
      {"turned 45, obstacle across its axis", {.yaw = 45, .size = {2, 1, 0.4f}}, along(-45, 0.85f), true},
      {"turned 30, obstacle near its end", {.yaw = 30, .size = {2, 1, 0.4f}}, along(30, 0.9f), false},
      {"turned 30 by the parent", {.parentYaw = 30, .size = {2, 1, 0.4f}}, along(30, 0.9f), false},
      {"unturned box misses the turned spot", {.size = {2, 1, 0.4f}}, along(30, 0.9f), true},
      {"off-centre box turned 90: centre moves to -z", {.yaw = 90, .size = {0.4f, 1, 0.4f}, .center = {1, 0, 0}},
       Vector3(0, 0.5f, -1), false},
      {"off-centre box turned 90: not at +x any more", {.yaw = 90, .size = {0.4f, 1, 0.4f}, .center = {1, 0, 0}},
       Vector3(1, 0.5f, 0), true},
      {"parent stretched 3x along x widens the box", {.parentScale = {3, 1, 1}, .size = {0.4f, 1, 0.4f}},
       Vector3(0.5f, 0.5f, 0), false},
      {"stretched along x, not along z", {.parentScale = {3, 1, 1}, .size = {0.4f, 1, 0.4f}},
       Vector3(0, 0.5f, 0.5f), true},
      {"parent scaled 2: centre and height double",
       {.parentScale = {2, 2, 2}, .size = {0.4f, 0.5f, 0.4f}, .center = {0, 0.25f, 0}}, Vector3(0, 1.95f, 0), false},
      {"parent scaled 2: the box ends at 2", {.parentScale = {2, 2, 2}, .size = {0.4f, 0.5f, 0.4f}, .center = {0, 0.25f, 0}},
       Vector3(0, 2.6f, 0), true},
      {"sphere radius grows with the vertical scale", {.parentScale = {1, 2, 1}, .shape = Shape::Sphere, .radius = 0.4f},
       Vector3(0.7f, 1.0f, 0), false},
      {"sphere radius ignores the horizontal scale", {.parentScale = {2, 1, 2}, .shape = Shape::Sphere, .radius = 0.4f},
       Vector3(0.7f, 0.5f, 0), true},
      {"off-centre sphere turned 90", {.yaw = 90, .shape = Shape::Sphere, .radius = 0.3f, .center = {1, 0, 0}},
       Vector3(0, 0.5f, -1), false},
      {"off-centre sphere turned 90: not at +x", {.yaw = 90, .shape = Shape::Sphere, .radius = 0.3f, .center = {1, 0, 0}},
       Vector3(1, 0.5f, 0), true},
      {"own box on a forbidden layer", {.size = {1, 1, 1}, .colliderLayer = kStructure}, std::nullopt, true},
      {"own sphere on a forbidden layer", {.shape = Shape::Sphere, .colliderLayer = kStructure}, std::nullopt, true},
      {"own box on a forbidden layer, with a real obstacle", {.size = {1, 1, 1}, .colliderLayer = kStructure},
       Vector3(0.45f, 0.5f, 0), false},
      {"own sphere on a forbidden layer, with a real obstacle", {.shape = Shape::Sphere, .colliderLayer = kStructure},
       Vector3(0.45f, 0.5f, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's building and marker, which would otherwise overlap the new ones
    // at the origin. The fixture's SetUp must follow, because the reset world needs its ground
    // again.
    pel::Engine::Reset();
    SetUp();
    Building* b = Make(c.setup);
    // Without an obstacle, the building's own collider is the only thing on the forbidden layer,
    // and it must not block its own placement.
    if (c.obstacle) Marker(*c.obstacle, kStructure);
    EXPECT_EQ(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)), c.valid);
  }
}

TEST_F(PlacementGeometryTest, CoveredDecorationOfTurnedAndScaledBuildings) {
  struct DecoCase {
    const char* name;
    Placed setup;
    float buildingScale;  // the building's own uniform scale
    Vector3 deco;
    bool covered;
  };
  // With building scale 2 the body sits at y = 1. The sphere's centre offset of 1 becomes 2 along
  // x, giving (2, 1, 0) despite the yaw of 90; a turned centre would be (0, 1, -2). Its radius of
  // 0.3 becomes 0.6, which reaches a cube starting at x = 0.55.
  const DecoCase cases[] = {
      {"turned 30 box covers along its axis", {.yaw = 30, .size = {2, 1, 0.4f}}, 1,
       pel::Euler(0, 30, 0) * Vector3(0.9f, 0, 0) + Vector3(0, 0.5f, 0), true},
      {"turned 30 box leaves the unturned spot", {.yaw = 30, .size = {2, 1, 0.4f}}, 1, Vector3(0.9f, 0.5f, 0), false},
      {"stretched box covers further", {.parentScale = {3, 1, 1}, .size = {0.4f, 1, 0.4f}}, 1, Vector3(0.5f, 0.5f, 0), true},
      // The deletion sphere is not turned: its centre is the body's position plus the centre scaled by the
      // body's own scale and the building's scale along x.
      {"deletion sphere centre is not turned", {.yaw = 90, .shape = Shape::Sphere, .radius = 0.3f, .center = {1, 0, 0}},
       2, Vector3(2, 1, 0), true},
      {"deletion sphere misses the turned centre",
       {.yaw = 90, .shape = Shape::Sphere, .radius = 0.3f, .center = {1, 0, 0}}, 2, Vector3(0, 1, -2), false},
      {"deletion sphere radius uses the world vertical scale",
       {.shape = Shape::Sphere, .radius = 0.3f, .center = {0, 0, 0}}, 2, Vector3(0.6f, 1, 0), true},
  };
  for (const DecoCase& c : cases) {
    SCOPED_TRACE(c.name);
    pel::Engine::Reset();
    SetUp();
    Building* b = Make(c.setup);
    // Set on the building, not the parent, because the deletion sphere's centre uses the
    // building's own scale.
    b->transform()->SetLocalScale(Vector3(c.buildingScale));
    pel::GameObject* deco = Marker(c.deco, kDeco);
    std::vector<pel::Ref<pel::Collider>> hits;
    b->LiColliderFindOverlapsToDelete(hits);
    bool found = false;
    // Only the marker matters here, so other hits are tolerated. Each reference is tested before
    // it is followed.
    for (const auto& h : hits) found |= h && h->gameObject() == deco;
    EXPECT_EQ(found, c.covered);
    // Comes after the query because it switches covered objects off, and the query has to see the
    // marker while it is still active.
    b->DisableCollidingDecoObjects();
    EXPECT_EQ(deco->activeSelf(), !c.covered) << "the preview hides exactly what it covers";
  }
}

TEST_F(PlacementGeometryTest, ProbesTurnWithTheBuildingAndInactiveOnesDoNotCount) {
  struct ProbeCase {
    const char* name;
    float yaw;
    bool active;
    bool valid;
  };
  // A probe half a unit behind the building; the ground ends 0.3 behind it.
  const ProbeCase cases[] = {
      {"unturned: the probe hangs over the edge", 0, true, false},
      {"turned 90: the probe swings onto the ground", 90, true, true},
      {"turned 180: in front, on the ground", 180, true, true},
      {"an inactive probe over the edge does not count", 0, false, true},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.name);
    pel::Engine::Reset();
    SetUp();
    Building* b = Make({.yaw = c.yaw, .size = {0.4f, 0.4f, 0.4f}});
    auto* probe = pel::GameObject::Create("Probe");
    // Being a child is all that ties the probe to the building: no list is filled here, yet the
    // first case expects it to veto the spot. Its local position therefore turns with the
    // building's yaw.
    probe->transform()->SetParent(b->transform(), false);
    probe->transform()->SetLocalPosition({0, 0, -0.5f});
    probe->AddComponent<GroundedChecker>()->fScanRange = 0.1f;
    probe->SetActive(c.active);
    EXPECT_EQ(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)), c.valid);
  }
}

}  // namespace
