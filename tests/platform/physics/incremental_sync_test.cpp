// The collision sync visits only what changed: one edit among 3,000 still colliders is seen by the next query.
#include <algorithm>

#include "platform/core/frame_stats.h"
#include "platform/physics/detail/collision_world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace pel {
namespace {

// Builds a grid of still mesh colliders plus a few movable ones, changes one thing at a time, and
// compares the tree-backed queries with the exhaustive ones after each change. SetUp places the
// movable colliders between grid cells and keeps pointers to them, which the case table uses to
// make a change and to name the collider it looks for. The cases share one scene and run in table
// order, so a later one starts from what the earlier ones left. A second test checks that the time
// spent on syncing is added to the frame statistics.
class IncrementalSyncTest : public test::PhysicsWorld {
 protected:
  static constexpr int kColumns = 60, kRows = 50;  // 3,000 still mesh colliders, 3 m apart
  static constexpr float kSpacing = 3;

  void SetUp() override {
    PhysicsWorld::SetUp();
    cube_ = CubeMesh();
    // The turn about y varies by column, so the cubes are not all axis-aligned. A turned unit cube
    // reaches at most 0.71 m sideways from its cell, which leaves the midpoint between two cells,
    // 1.5 m away, free for the movable colliders.
    for (int z = 0; z < kRows; ++z)
      for (int x = 0; x < kColumns; ++x) MeshShape(cube_, Cell(x, z), {0, 30.0f * x, 0});
    box_ = Box(Cell(10, 10) + Vector3(1.5f, 0, 0), {0.5f, 0.5f, 0.5f});
    sphere_ = Sphere(Cell(20, 20) + Vector3(1.5f, 0, 0), 0.3f);
    // A mesh of its own: the case that edits vertices in place must not change the thousands of
    // cubes sharing cube_.
    ownMesh_ = CubeMesh();
    mesh_ = MeshShape(ownMesh_, Cell(30, 30) + Vector3(1.5f, 0, 0), {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    parent_ = Place("parent", Cell(40, 40) + Vector3(1.5f, 0, 0));
    // The sphere's own transform is never touched by the cases. It moves only through its parent,
    // so the sync has to notice a change made higher up in the hierarchy.
    child_ = GameObject::Create("child", parent_->transform())->AddComponent<SphereCollider>();
    child_->SetRadius(0.4f);
  }
  static Vector3 Cell(int x, int z) { return {x * kSpacing, 0, z * kSpacing}; }

  // Each query kind near `p`, the tree walk against testing every collider; true when the
  // overlap found `target`.
  static bool SameAsExhaustive(const Vector3& p, float r, const Collider* target) {
    // The last bool of each query picks the method: false walks the tree, true tests every
    // collider. The lists are compared as vectors, so the order of the results has to agree as
    // well as their content.
    std::vector<Ref<Collider>> fast, slow;
    Ray down{p + Vector3(0.05f, 20, 0.05f), {0, -1, 0}};
    auto hit = detail::RaycastQuery(down, Physics::kInfinity, Physics::kAllLayers, false);
    auto ref = detail::RaycastQuery(down, Physics::kInfinity, Physics::kAllLayers, true);
    EXPECT_EQ(hit.has_value(), ref.has_value());
    if (hit && ref) {
      EXPECT_EQ(hit->collider.get(), ref->collider.get());
    }
    // Starts 10 m before the probe and runs 20 m along x, so it passes close by the probe and ends
    // 10 m beyond it.
    Ray across{p + Vector3(-10, 0.02f, 0.03f), {1, 0, 0}};
    auto cast = detail::SphereCastQuery(across, 0.2f, 20, Physics::kAllLayers, false);
    auto castRef = detail::SphereCastQuery(across, 0.2f, 20, Physics::kAllLayers, true);
    EXPECT_EQ(cast.has_value(), castRef.has_value());
    if (cast && castRef) {
      EXPECT_EQ(cast->collider.get(), castRef->collider.get());
    }
    detail::OverlapBoxQuery(p, Vector3(r), IdentityRotation(), Physics::kAllLayers, false, fast);
    detail::OverlapBoxQuery(p, Vector3(r), IdentityRotation(), Physics::kAllLayers, true, slow);
    EXPECT_EQ(fast, slow);
    detail::OverlapSphereQuery(p, r, Physics::kAllLayers, false, fast);
    detail::OverlapSphereQuery(p, r, Physics::kAllLayers, true, slow);
    EXPECT_EQ(fast, slow);
    // A null target matches no collider and yields false, which the case without a tracked target
    // relies on.
    return std::any_of(fast.begin(), fast.end(), [&](const Ref<Collider>& c) { return c.get() == target; });
  }

  // Public: the case table below reaches them through the fixture.
 public:
  MeshPtr cube_, ownMesh_;
  BoxCollider* box_ = nullptr;
  SphereCollider* sphere_ = nullptr;
  MeshCollider* mesh_ = nullptr;
  GameObject* parent_ = nullptr;
  SphereCollider* child_ = nullptr;
};

TEST_F(IncrementalSyncTest, OneChangeAmongThousandsIsSeenByTheNextQuery) {
  struct Case {
    const char* name;
    // Captureless lambdas convert to these plain function pointers, so the fixture has to be
    // passed in as an argument.
    void (*change)(IncrementalSyncTest&);
    Collider* (*target)(IncrementalSyncTest&);
    Vector3 probe;  // where the change shows
    float radius;
    bool present;   // whether the target is there afterwards
  };
  const Vector3 away{100, 12, 40};  // clear of the grid
  // Order matters. The "gone" entries change nothing and probe the place left by an earlier move,
  // and "enabled again" needs the sphere that was disabled just before. Probes sit where only the
  // new state reaches: a box grown to 6 m has its top at 3, above the probe at 2.8, and the
  // swapped grid is 4 * 1.5 * 0.5 = 3 m wide, so it reaches 1.5 m from its centre to a probe 1.4 m
  // away.
  const Case cases[] = {
      {"box moved far", [](IncrementalSyncTest& t) { t.box_->transform()->SetPosition({100, 12, 40}); },
       [](IncrementalSyncTest& t) -> Collider* { return t.box_; }, away, 0.5f, true},
      {"box gone from where it was", [](IncrementalSyncTest&) {},
       [](IncrementalSyncTest& t) -> Collider* { return t.box_; }, Cell(10, 10) + Vector3(1.5f, 0, 0), 0.4f, false},
      {"box moved back a little off", [](IncrementalSyncTest& t) { t.box_->transform()->SetPosition(Cell(10, 10) + Vector3(1.4f, 0, 0)); },
       [](IncrementalSyncTest& t) -> Collider* { return t.box_; }, Cell(10, 10) + Vector3(1.4f, 0, 0), 0.1f, true},
      {"box grown", [](IncrementalSyncTest& t) { t.box_->SetSize({0.5f, 6, 0.5f}); },
       [](IncrementalSyncTest& t) -> Collider* { return t.box_; }, Cell(10, 10) + Vector3(1.4f, 2.8f, 0), 0.1f, true},
      {"sphere radius grown", [](IncrementalSyncTest& t) { t.sphere_->SetRadius(3); },
       [](IncrementalSyncTest& t) -> Collider* { return t.sphere_; }, Cell(20, 20) + Vector3(1.5f, 2.8f, 0), 0.1f, true},
      {"sphere disabled", [](IncrementalSyncTest& t) { t.sphere_->SetEnabled(false); },
       [](IncrementalSyncTest& t) -> Collider* { return t.sphere_; }, Cell(20, 20) + Vector3(1.5f, 0, 0), 0.5f, false},
      {"sphere enabled again", [](IncrementalSyncTest& t) { t.sphere_->SetEnabled(true); },
       [](IncrementalSyncTest& t) -> Collider* { return t.sphere_; }, Cell(20, 20) + Vector3(1.5f, 0, 0), 0.5f, true},
      {"mesh object deactivated", [](IncrementalSyncTest& t) { t.mesh_->gameObject()->SetActive(false); },
       [](IncrementalSyncTest& t) -> Collider* { return t.mesh_; }, Cell(30, 30) + Vector3(1.5f, 0, 0), 0.5f, false},
      {"mesh object active again", [](IncrementalSyncTest& t) { t.mesh_->gameObject()->SetActive(true); },
       [](IncrementalSyncTest& t) -> Collider* { return t.mesh_; }, Cell(30, 30) + Vector3(1.5f, 0, 0), 0.5f, true},
      {"mesh edited in place",
       [](IncrementalSyncTest& t) {
         std::vector<Vector3> v = t.ownMesh_->vertices();
         // The top goes from 0.5 to 4, and the object's scale of 0.5 brings it to 2 m, just above
         // the probe at 1.9.
         for (Vector3& p : v) p = p * Vector3(1, 8, 1);  // 4 m tall once scaled
         t.ownMesh_->SetVertices(std::move(v));
       },
       [](IncrementalSyncTest& t) -> Collider* { return t.mesh_; }, Cell(30, 30) + Vector3(1.5f, 1.9f, 0), 0.2f, true},
      {"mesh swapped", [](IncrementalSyncTest& t) { t.mesh_->SetMesh(GridMesh(4, 1.5f, [](float, float) { return 0.0f; })); },
       [](IncrementalSyncTest& t) -> Collider* { return t.mesh_; }, Cell(30, 30) + Vector3(0.1f, 0, 0), 0.05f, true},
      {"parent moved", [](IncrementalSyncTest& t) { t.parent_->transform()->SetPosition({100, 12, 40}); },
       [](IncrementalSyncTest& t) -> Collider* { return t.child_; }, away, 0.1f, true},
      {"child gone from where it was", [](IncrementalSyncTest&) {},
       [](IncrementalSyncTest& t) -> Collider* { return t.child_; }, Cell(40, 40) + Vector3(1.5f, 0, 0), 0.5f, false},
      {"one of the still cubes moved", [](IncrementalSyncTest& t) {
         // The still cubes are not kept by the fixture, so this one is found by its shared mesh
         // and its position. The loop stops at the first match, so a single cube moves.
         for (Collider* c : detail::CollisionWorld::Get().colliders())
           if (auto* m = dynamic_cast<MeshCollider*>(c); m && m->mesh() == t.cube_ &&
                                                         glm::distance(m->transform()->position(), Cell(5, 7)) < 1e-3f) {
             m->transform()->SetPosition({100, 12, 44});
             break;
           }
       },
       [](IncrementalSyncTest&) -> Collider* { return nullptr; }, Cell(5, 7), 0.3f, false},
  };
  // Has to exist before the first change, since the error count at the end covers the whole run.
  LogCapture log;  // validating builds report a broken tree here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*this);
    EXPECT_EQ(SameAsExhaustive(c.probe, c.radius, c.target(*this)), c.present);
  }
  // The moved cube is found at its new place and nothing is left at its old one.
  EXPECT_EQ(Physics::OverlapSphere({100, 12, 44}, 0.6f).size(), 1u);  // reaches its faces
  EXPECT_TRUE(Physics::OverlapSphere(Cell(5, 7), 0.3f).empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(IncrementalSyncTest, QueriesAddTheirSyncTimeToTheFrameStats) {
  // Starts from zero so that the sum holds just the queries below.
  FrameStats::Current() = FrameStats();
  // Gives the first query a change to sync.
  box_->transform()->SetPosition({100, 12, 40});
  Physics::OverlapSphere({100, 12, 40}, 1);
  double afterMove = FrameStats::Current().collisionSyncMs;
  EXPECT_GT(afterMove, 0);
  Physics::OverlapSphere({100, 12, 40}, 1);
  // Nothing moved since the last query, so the sum may stay equal, but it must not be reset or
  // replaced by a smaller value.
  EXPECT_GE(FrameStats::Current().collisionSyncMs, afterMove);  // summed over the frame's queries
}

}  // namespace
}  // namespace pel
