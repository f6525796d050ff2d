// Queries follow the scene with no sync call: layers, enabling, activation, moves, edits, destruction.
#include <algorithm>

#include "platform/physics/detail/collision_world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace pel {
namespace {

// Small scenes of box, sphere and mesh colliders are built, changed through ordinary object,
// component and mesh calls, and then queried, so a stale pose, shape or flag shows up as a wrong
// collider. Two helpers carry most of the checks: one asks what a downward ray meets first, the
// other what a small sphere touches. Colliders are compared by pointer, and lists also by order,
// which is creation order for overlaps and distance order for RaycastAll. The one deferred Destroy
// needs a Step() before its effect is checked.
class SceneTrackingTest : public test::PhysicsWorld {
 protected:
  // The ray starts 50 units above p and has no length limit, so p.y shifts the start and does not
  // pick a height to test. With overlapping colliders the one with the highest surface at that x
  // and z wins.
  static Collider* Under(const Vector3& p, LayerMask mask = Physics::kAllLayers) {
    RaycastHit hit;
    return Physics::Raycast(p + Vector3(0, 50, 0), {0, -1, 0}, hit, Physics::kInfinity, mask) ? hit.collider.get()
                                                                                               : nullptr;
  }
  // The query's order is kept, not sorted, so comparing the result with a list checks order as
  // well as content.
  static std::vector<Collider*> Near(const Vector3& p, float r, LayerMask mask = Physics::kAllLayers) {
    std::vector<Collider*> out;
    for (auto& c : Physics::OverlapSphere(p, r, mask)) out.push_back(c.get());
    return out;
  }
};

TEST_F(SceneTrackingTest, LayerMasksFilterEveryQueryKind) {
  auto* ground = Box({0, 0, 0}, {10, 1, 10}, {0, 0, 0}, {1, 1, 1}, 8);
  auto* prop = Sphere({0, 1, 0}, 0.5f, {1, 1, 1}, 9);
  LayerMask groundOnly = LayerMask::Layer(8), propOnly = LayerMask::Layer(9);
  EXPECT_EQ(Under({0, 0, 0}, groundOnly), ground);
  EXPECT_EQ(Under({0, 0, 0}, propOnly), prop);
  EXPECT_EQ(Under({0, 0, 0}, LayerMask::Of({8, 9})), prop);
  EXPECT_EQ(Under({0, 0, 0}, LayerMask::Layer(3)), nullptr);
  EXPECT_EQ(Near({0, 0.6f, 0}, 0.2f, groundOnly), std::vector<Collider*>{ground});
  EXPECT_EQ(Near({0, 0.6f, 0}, 0.2f, propOnly), std::vector<Collider*>{prop});
  EXPECT_TRUE(Physics::OverlapBox({0, 0.6f, 0}, Vector3(0.1f), IdentityRotation(), LayerMask::Layer(3)).empty());
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.1f, {0, -1, 0}, hit, Physics::kInfinity, groundOnly));
  EXPECT_EQ(hit.collider.get(), ground);
  EXPECT_EQ(Physics::RaycastAll(Ray{{0, 5, 0}, {0, -1, 0}}, Physics::kInfinity, propOnly).size(), 1u);
  // The layer is read from the object when the query runs.
  prop->gameObject()->layer = 8;
  // Both colliders are now on layer 8, and the prop's top at 1.5 is met before the ground's at
  // 0.5.
  EXPECT_EQ(Under({0, 0, 0}, groundOnly), prop);
  // The default ray mask leaves out the ignore-raycast layer; overlaps default to every layer.
  prop->gameObject()->layer = Physics::kIgnoreRaycastLayer;
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), ground);
  // The ground does not count here: its top is 0.5 below the centre and the radius is 0.1.
  EXPECT_EQ(Near({0, 1, 0}, 0.1f).size(), 1u);
}

// The box and the smaller sphere share a centre, so while the box takes part its higher top hides
// the sphere from the downward ray. Under therefore tells from one call whether the box is seen.
TEST_F(SceneTrackingTest, DisabledCollidersAndInactiveObjectsAreLeftOut) {
  auto* parent = Place("parent", {0, 0, 0});
  auto* child = GameObject::Create("child", parent->transform());
  auto* box = child->AddComponent<BoxCollider>();
  auto* other = Sphere({0, 0, 0}, 0.25f);
  EXPECT_EQ(Near({0, 0, 0}, 0.1f), (std::vector<Collider*>{box, other}));
  box->SetEnabled(false);
  EXPECT_EQ(Near({0, 0, 0}, 0.1f), std::vector<Collider*>{other});
  EXPECT_EQ(Under({0, 0, 0}), other);
  box->SetEnabled(true);
  EXPECT_EQ(Under({0, 0, 0}), box);
  parent->SetActive(false);
  EXPECT_EQ(Near({0, 0, 0}, 0.1f), std::vector<Collider*>{other});
  EXPECT_EQ(Under({0, 0, 0}), other);
  // The child is switched off while its parent is already inactive. Switching the parent back on
  // must not revive it, because a collider takes part only if its own object and the parent are
  // both active.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Under({0, 0, 0}), other) << "child still inactive itself";
  child->SetActive(true);
  EXPECT_EQ(Under({0, 0, 0}), box);
  // Colliders on templates outside the scene are never seen.
  auto* tmpl = GameObject::CreateDetached("template");
  tmpl->AddComponent<SphereCollider>()->SetRadius(5);
  // The template's radius of 5 would cover this point if it were in the scene, while the two live
  // colliders end well below y = 3.
  EXPECT_EQ(Near({0, 3, 0}, 0.1f).size(), 0u);
}

TEST_F(SceneTrackingTest, DestroyedCollidersDisappear) {
  auto* a = Box({0, 0, 0});
  auto* b = Box({0, -2, 0});
  DestroyImmediate(a->gameObject());
  EXPECT_EQ(Under({0, 0, 0}), b);
  // This sphere spans y = -1.2 to -0.8, above b's top at -1.5, so a ray would stop at it if it
  // outlived its removal.
  auto* c = Sphere({0, -1, 0}, 0.2f);
  DestroyImmediate(c);  // the component alone
  EXPECT_EQ(Under({0, 0, 0}), b);
  // Unlike DestroyImmediate, whose effect is checked straight away, this removal is checked after
  // a step.
  Destroy(b->gameObject());
  Step();
  EXPECT_EQ(Under({0, 0, 0}), nullptr);
  // A ray could miss a leftover collider, so the world's own list is checked too.
  EXPECT_TRUE(detail::CollisionWorld::Get().colliders().empty());
}

TEST_F(SceneTrackingTest, MovedObjectsAreFoundAtTheirNewPlace) {
  auto* box = Box({0, 0, 0});
  auto* parent = Place("parent", {0, 0, 0});
  auto* childGo = GameObject::Create("child", parent->transform());
  // The offset lies on the parent's z axis, so turning the parent moves the child's collider
  // although its local position stays the same.
  childGo->transform()->SetLocalPosition({0, 0, 5});
  auto* sphere = childGo->AddComponent<SphereCollider>();
  EXPECT_EQ(Near({0, 0, 0}, 0.1f), std::vector<Collider*>{box});
  box->transform()->SetPosition({3, 0, 0});
  EXPECT_TRUE(Near({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Near({3, 0, 0}, 0.1f), std::vector<Collider*>{box});
  // Small moves stay inside the fattened leaf; they must still be seen exactly.
  box->transform()->SetPosition({3.04f, 0, 0});
  // The box's left face is now at 3.04 - 0.5 = 2.54, a gap of 0.04 from the query centre: radius
  // 0.03 must miss and 0.05 must hit. With the old pose the face would be at 2.5 and the first
  // query would touch it.
  EXPECT_TRUE(Near({2.5f, 0, 0}, 0.03f).empty());
  EXPECT_EQ(Near({2.5f, 0, 0}, 0.05f), std::vector<Collider*>{box});
  // Moving or turning a parent carries its child's collider along.
  parent->transform()->SetRotation(Euler(0, 90, 0));
  // A yaw of 90 degrees takes +z to +x, so the local offset (0, 0, 5) becomes world (5, 0, 0).
  EXPECT_EQ(Near({5, 0, 0}, 0.1f), std::vector<Collider*>{sphere});
  parent->transform()->SetPosition({0, 10, 0});
  EXPECT_EQ(Under({5, 0, 0}), sphere);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 20, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 10.5f, 1e-5f);
  // Scaling is a move too.
  parent->transform()->SetLocalScale({1, 4, 1});
  // The largest axis scale is 4, so the radius goes from 0.5 to 2 and the top from 10.5 to 12. The
  // z scale is still 1, which keeps the child 5 units out.
  ASSERT_TRUE(Physics::Raycast({5, 20, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 12, 1e-5f) << "radius grows with the largest scale axis";
  // Re-parenting moves the world pose when it is not kept.
  childGo->transform()->SetParent(nullptr, false);
  // Passing false keeps the local position (0, 0, 5), which now counts as the world position.
  EXPECT_EQ(Near({0, 0, 5}, 0.1f), std::vector<Collider*>{sphere});
}

TEST_F(SceneTrackingTest, ShapeEditsAndMeshChangesAreSeen) {
  auto* box = Box({0, 0, 0});
  box->SetSize({4, 1, 1});
  // A width of 4 puts the side at x = 2, so 1.9 is inside; at the default width it would be
  // outside.
  EXPECT_EQ(Under({1.9f, 0, 0}), box);
  box->SetCenter({10, 0, 0});
  EXPECT_EQ(Under({1.9f, 0, 0}), nullptr);
  // The shifted centre makes the box span x = 8 to 12 while its transform stays at the origin.
  EXPECT_EQ(Under({11.9f, 0, 0}), box);
  auto* sphere = Sphere({0, 0, 20}, 0.5f);
  sphere->SetRadius(3);
  EXPECT_EQ(Under({2.9f, 0, 20}), sphere);
  // A mesh edited in place: the collider follows its new triangles.
  MeshPtr mesh = CubeMesh();
  auto* mc = MeshShape(mesh, {0, 0, 40});
  EXPECT_EQ(Under({0, 0, 40}), mc);
  auto verts = mesh->vertices();
  for (auto& v : verts) v += Vector3(20, 0, 0);
  // Handing the changed list back to the mesh is the whole edit; nothing is called on the
  // collider.
  mesh->SetVertices(verts);
  EXPECT_EQ(Under({0, 0, 40}), nullptr);
  EXPECT_EQ(Under({20, 0, 40}), mc);
  EXPECT_NEAR(mc->bounds().center.x, 20, 1e-5f);
  mc->SetMesh(nullptr);
  // A collider without a mesh stays alive but has nothing to hit, and the next SetMesh brings it
  // back.
  EXPECT_EQ(Under({20, 0, 40}), nullptr);
  mc->SetMesh(GridMesh(4, 1, [](float, float) { return 0.0f; }));
  EXPECT_EQ(Under({1.5f, 0, 41.5f}), mc);
}

TEST_F(SceneTrackingTest, OverlapsComeInCreationOrder) {
  std::vector<Collider*> made;
  // Created in an order unrelated to position or shape kind.
  for (int i = 0; i < 12; ++i) {
    // Since 7 and 12 share no factor, the twelve x values are all different: 0, 0.7, 0.2, 0.9 and
    // so on up to 1.1. Neither position order nor kind order matches creation order.
    float x = static_cast<float>((i * 7) % 12) * 0.1f;
    if (i % 3 == 0)
      made.push_back(Box({x, 0, 0}, Vector3(0.2f)));
    else if (i % 3 == 1)
      made.push_back(Sphere({x, 0, 0}, 0.1f));
    else
      made.push_back(MeshShape(CubeMesh(), {x, 0, 0}, {0, 0, 0}, Vector3(0.2f)));
  }
  made[4]->transform()->SetPosition({0.55f, 0, 0});  // moving does not change the order
  // The sphere reaches from x = -1.45 to 2.55, so all twelve colliders must be returned.
  EXPECT_EQ(Near({0.55f, 0, 0}, 2), made);
  std::vector<Collider*> boxed;
  for (auto& c : Physics::OverlapBox({0.55f, 0, 0}, {2, 1, 1})) boxed.push_back(c.get());
  EXPECT_EQ(boxed, made);
}

// The colliders are created farthest first, so creation order would give the reverse of the
// expected list. The ray crosses the cube mesh twice, on entry and exit, yet the mesh may appear
// once.
TEST_F(SceneTrackingTest, RaycastAllReportsEachColliderOnceNearestFirst) {
  auto* far = Box({0, -4, 0});
  auto* mid = MeshShape(CubeMesh(), {0, -2, 0});
  auto* near = Sphere({0, 0, 0}, 0.5f);
  auto hits = Physics::RaycastAll({0, 5, 0}, {0, -1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.get(), near);
  EXPECT_EQ(hits[1].collider.get(), mid);
  EXPECT_EQ(hits[2].collider.get(), far);
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-5f);
  EXPECT_NEAR(hits[1].distance, 6.5f, 1e-5f) << "the mesh's near side, not its far side";
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-5f);
  // A limit of 7 keeps the hits at 4.5 and 6.5 and drops the one at 8.5.
  EXPECT_EQ(Physics::RaycastAll({0, 5, 0}, {0, -1, 0}, 7).size(), 2u);
}

TEST_F(SceneTrackingTest, WorldBoundsFollowTheShapeTightly) {
  auto* box = Box({1, 2, 3}, {2, 1, 1}, {0, 45, 0});
  // At 45 degrees the width is (2 + 1) * 0.7071, about 2.121, written here as twice the half
  // extent.
  EXPECT_NEAR(box->bounds().size().x, 2 * 1.5f * 0.70710678f, 1e-5f);
  EXPECT_NEAR(box->bounds().size().y, 1, 1e-5f);
  EXPECT_NEAR(glm::length(box->bounds().center - Vector3(1, 2, 3)), 0, 1e-5f);
  auto* sphere = Sphere({0, 5, 0}, 0.5f, {1, 2, 1});
  // The x scale is 1, but the sphere takes the largest axis scale, 2, so its extent is 0.5 * 2 = 1
  // on x as well.
  EXPECT_NEAR(sphere->bounds().extents.x, 1, 1e-6f);
  // A thin diagonal triangle turned onto the z axis: its bounds are its own, not a turned box's.
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{0, 0, 0}, {1, 0, 1}, {0.9f, 0, 1}});
  mesh->SetTriangles({0, 1, 2}, 0);
  auto* mc = MeshShape(mesh, {0, 0, 0}, {0, -45, 0});
  // The turn takes (1, 0, 1) to (0, 0, 1.414) and (0.9, 0, 1) to x = -0.0707. Turning the mesh's
  // local box instead would give a width of about 1.414.
  EXPECT_NEAR(mc->bounds().size().x, 0.1f * 0.70710678f, 1e-5f);
  EXPECT_NEAR(mc->bounds().max().z, 1.41421356f, 1e-5f);
  mc->transform()->SetPosition({0, 0, 10});
  EXPECT_NEAR(mc->bounds().max().z, 11.41421356f, 1e-4f);
}

// The box lies in the way of each rejected query, so it is the bad argument that makes it fail: a
// zero direction, a negative length, a negative radius or a NaN radius.
TEST_F(SceneTrackingTest, BadInputsFindNothing) {
  Box({0, 0, 0});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, -1));
  EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, -1, {0, -1, 0}, hit));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, std::numeric_limits<float>::quiet_NaN()).empty());
  // A direction need not be unit length; distances are along the unit direction.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -10, 0}, hit));
  // If the direction's length of 10 leaked into the result, the distance would be 0.45.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  // A miss clears the stored hit rather than leaving the last one's normal behind.
  EXPECT_FALSE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.normal, Vector3(0, 0, 0));
  EXPECT_FALSE(hit.collider);
  // This hit fills the structure again, so that the following miss has something to clear.
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.1f, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::SphereCast({5, 5, 0}, 0.1f, {0, -1, 0}, hit));
  EXPECT_EQ(hit.normal, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace pel
