// Transform hierarchy, world pose caching, events and sibling order.
#include "support/world.h"

namespace pel {
namespace {

using TransformTest = test::World;

// The expected numbers here come from composing scale, then rotation, then translation of the
// parent, so a change to that order shows up in the first two checks.
TEST_F(TransformTest, WorldPoseFollowsParentsAndStaysCached) {
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p->transform());
  p->transform()->SetPosition({1, 0, 0});
  p->transform()->SetRotation(Euler(0, 90, 0));
  p->transform()->SetLocalScale({2, 2, 2});
  c->transform()->SetLocalPosition({0, 0, 1});
  // The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the 90 degree yaw to (2, 0,
  // 0) and moved by the parent's (1, 0, 0), which gives (3, 0, 0).
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 3, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  // The counter is static, so it is sampled only after the first read has settled the child's
  // pose; sampled earlier it could include that computation.
  uint64_t before = Transform::recomputeCount();
  for (int i = 0; i < 100; ++i) (void)c->transform()->position();
  EXPECT_EQ(Transform::recomputeCount(), before) << "reads of an unmoved transform recompute nothing";
  uint64_t v = c->transform()->worldVersion();
  p->transform()->SetPosition({0, 0, 0});
  EXPECT_GT(c->transform()->worldVersion(), v) << "moving the parent moves the child";
  // Only the parent's position went back to zero. Its rotation and scale still apply, so the
  // offset of 2 along x remains.
  EXPECT_NEAR(c->transform()->position().x, 2, 1e-5);
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPose) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->transform()->SetPosition({5, 0, 0});
  b->transform()->SetPosition({0, 3, 0});
  // With true the world pose stays and the local one is solved for: (0, 3, 0) seen from a parent
  // at (5, 0, 0) is (-5, 3, 0).
  b->transform()->SetParent(a->transform(), true);
  EXPECT_NEAR(b->transform()->position().y, 3, 1e-5);
  EXPECT_NEAR(b->transform()->localPosition().x, -5, 1e-5);
  // With false the local values are kept and read against the new parent. Without a parent, local
  // (-5, 3, 0) becomes the world position, and the object joins the end of the scene's roots.
  b->transform()->SetParent(nullptr, false);
  EXPECT_NEAR(b->transform()->position().x, -5, 1e-5);
  EXPECT_EQ(SceneManager::GetActiveScene()->roots().back(), b);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
  auto* p = GameObject::Create("p");
  auto* a = GameObject::Create("a", p->transform());
  auto* b = GameObject::Create("b", p->transform());
  auto* c = GameObject::Create("c", b->transform());
  c->transform()->SetSiblingIndex(0);
  // Moving b from index 1 to 0 pushes a up to 1. An index counts only among children of the same
  // parent, so c, which sits under b, affects neither these indices nor the childCount of 2.
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(p->transform()->GetChild(0), b->transform());
  EXPECT_EQ(p->transform()->GetChild(1), a->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(p->transform()->childCount(), 2);
  // The path starts at a child of the transform it is called on, so p's own name is not part of
  // it.
  EXPECT_EQ(p->transform()->Find("b/c"), c->transform());
  EXPECT_EQ(p->transform()->Find("x"), nullptr);
  {
    LogCapture cap;
    EXPECT_EQ(p->transform()->GetChild(5), nullptr);
    EXPECT_TRUE(cap.Contains("out of range"));
  }
  {
    LogCapture cap;
    // The chain is p, b, c, so this would make p a descendant of itself. The request is refused
    // and p stays a root.
    p->transform()->SetParent(c->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr) << "no cycles";
  }
}

TEST_F(TransformTest, WatchedTransformsReportChangesOnce) {
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p->transform());
  // The watch is on the child while the moves below are made on the parent, so the report has to
  // travel down the hierarchy.
  c->transform()->AddChangeWatch();
  (void)Transform::TakeChangedTransforms();
  p->transform()->SetPosition({1, 2, 3});
  // The second move has a different value, so it is a real change, yet it must not queue the child
  // twice.
  p->transform()->SetPosition({1, 2, 4});
  auto changed = Transform::TakeChangedTransforms();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].get(), c->transform());
  EXPECT_TRUE(Transform::TakeChangedTransforms().empty());
}

TEST_F(TransformTest, EachKindOfWatcherTakesItsOwnChanges) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->transform()->AddChangeWatch(TransformWatcher::Physics);
  a->transform()->AddChangeWatch(TransformWatcher::Render);
  b->transform()->AddChangeWatch(TransformWatcher::Render);
  (void)Transform::TakeChangedTransforms(TransformWatcher::Physics);
  (void)Transform::TakeChangedTransforms(TransformWatcher::Render);
  a->transform()->SetPosition({1, 0, 0});
  b->transform()->SetPosition({2, 0, 0});
  auto physics = Transform::TakeChangedTransforms(TransformWatcher::Physics);
  ASSERT_EQ(physics.size(), 1u) << "b is watched by the renderer only";
  EXPECT_EQ(physics[0].get(), a->transform());
  // Taking one queue leaves the other whole, and a second move is queued again for physics.
  a->transform()->SetPosition({3, 0, 0});
  // The render queue was not taken since the first moves: it holds a, moved twice but listed once,
  // and b.
  EXPECT_EQ(Transform::TakeChangedTransforms(TransformWatcher::Render).size(), 2u);
  EXPECT_EQ(Transform::TakeChangedTransforms(TransformWatcher::Physics).size(), 1u);
  a->transform()->RemoveChangeWatch(TransformWatcher::Render);
  a->transform()->SetPosition({4, 0, 0});
  EXPECT_TRUE(Transform::TakeChangedTransforms(TransformWatcher::Render).empty());
  EXPECT_EQ(Transform::TakeChangedTransforms(TransformWatcher::Physics).size(), 1u);
}

TEST_F(TransformTest, EventsSkipDestroyedOwnersAndAllowRemovalWhileInvoking) {
  Event<int> e;
  auto* go = GameObject::Create("owner");
  auto* owner = go->transform();
  std::vector<int> got;
  // Declared before the handler that captures it by reference. It gets its value when Add returns,
  // which is before the first Invoke reads it.
  int selfToken = 0;
  e.Add([&](int v) { got.push_back(v); });
  selfToken = e.Add([&](int v) {
    got.push_back(v * 10);
    e.Remove(selfToken);
  });
  e.Add(owner, [&](int v) { got.push_back(v * 100); });
  // A handler added during Invoke waits for the next one. The first round adds one that yields -2
  // in the second; the one added in the second round never runs here.
  e.Add([&](int) { e.Add([&](int v) { got.push_back(-v); }); });
  e.Invoke(1);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 100}));
  got.clear();
  // In the second round 20 is absent because that handler removed itself, and 200 because its
  // owner is destroyed. That leaves 2 and -2.
  DestroyImmediate(go);
  e.Invoke(2);
  EXPECT_EQ(got, (std::vector<int>{2, -2}));
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

TEST_F(TransformTest, ValidatorsSeeABrokenInvariant) {
  auto* p = GameObject::Create("p");
  GameObject::Create("c", p->transform());
  EXPECT_EQ(Engine::Validate(), "");
  // A static can be read by the lambda without a capture and outlives this test body, as the
  // registered validator does.
  static bool broken = false;  // validators live for the whole process
  Engine::AddValidator([]() -> std::string { return broken ? "custom register out of step" : ""; });
  broken = true;
  EXPECT_EQ(Engine::Validate(), "custom register out of step");
  // Left at true, the validator would report this message in every later Validate call of the
  // process.
  broken = false;
}

}  // namespace
}  // namespace pel
