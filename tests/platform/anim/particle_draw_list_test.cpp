// Particle draw lists: blended quads far to near across systems, additive ones after, culling by
// layer, frustum and renderer flag, local systems placed by their transform.
#include "platform/anim/particle_draw_list.h"
#include "platform/anim/particle_random.h"
#include "platform/anim/particle_system.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "support/world.h"

namespace pel {
namespace {

// Builds draw lists from systems whose particles are placed by hand, then reads the order, batches
// and membership of the result. Make creates a silent system and EmitAt puts one quad at an exact
// local position; no frame is stepped, so positions can be compared exactly. Build takes its view,
// culling volume and layers from Options, and the same list is built again after changing them,
// which also checks that old contents are replaced.
class ParticleDrawListTest : public test::World {
 protected:
  static ParticleSystem* Make(MaterialPtr m, Vector3 at = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Fx");
    go->transform()->SetPosition(at);
    go->SetActive(false);  // configured before it wakes
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    go->SetActive(true);
    // A null material is accepted: tests that pass nullptr still expect their quads in the list.
    ps->renderer.material = std::move(m);
    return ps;
  }
  static void EmitAt(ParticleSystem* ps, Vector3 local, float size = 1, Color c = {1, 1, 1, 1}) {
    ParticleSystem::EmitParams e;
    e.hasPosition = true;
    e.position = local;
    // Setting the flag makes the velocity in these params count instead of one derived from the
    // system's shape and start speed.
    e.hasVelocity = true;
    e.startSize = size;
    e.hasColor = true;
    e.startColor = c;
    ps->EmitWith(e, 1);
  }
};

TEST_F(ParticleDrawListTest, BlendedQuadsSortFarToNearAcrossSystemsAndAdditiveOnesFollow) {
  auto m1 = std::make_shared<Material>("Particles/Alpha Blended");
  auto m2 = std::make_shared<Material>("Particles/Alpha Blended");
  auto add = std::make_shared<Material>(kParticleAdditiveShader);
  ParticleSystem* a = Make(m1, {5, 0, 0});  // local space: quads sit 5 to the right
  ParticleSystem* b = Make(m2);
  ParticleSystem* c = Make(add);
  EmitAt(a, {0, 0, 10}, 2, {1, 0, 0, 1});
  EmitAt(a, {0, 0, 2}, 3);
  EmitAt(b, {0, 0, 6});
  EmitAt(c, {0, 0, 4});
  EmitAt(c, {0, 0, 8});

  ParticleDrawList list;
  ParticleDrawList::Options o;
  list.Build(o);
  ASSERT_EQ(list.instances.size(), 5u);
  float z[5];
  for (int i = 0; i < 5; ++i) z[i] = list.instances[static_cast<size_t>(i)].position.z;
  EXPECT_EQ(z[0], 10);
  EXPECT_EQ(z[1], 6);
  EXPECT_EQ(z[2], 2);
  EXPECT_EQ(list.instances[0].position.x, 5);
  EXPECT_EQ(list.instances[0].size, 2);
  EXPECT_EQ(list.instances[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(list.instances[2].size, 3);
  // A batch is an unbroken run of one material in sorted order. Depths 10, 6 and 2 belong to m1,
  // m2 and m1, so m1 needs two batches; merging them would draw the quad at 2 before the one at 6.
  ASSERT_EQ(list.batches.size(), 4u);
  EXPECT_EQ(list.batches[0].material, m1.get());
  EXPECT_EQ(list.batches[1].material, m2.get());
  EXPECT_EQ(list.batches[2].material, m1.get());
  EXPECT_FALSE(list.batches[2].additive);
  EXPECT_TRUE(list.batches[3].additive);
  // The three blended quads take instances 0 to 2, so the additive pair begins at 3. Their mutual
  // order is not checked, since adding light gives the same sum either way.
  EXPECT_EQ(list.batches[3].firstInstance, 3u);
  EXPECT_EQ(list.batches[3].instanceCount, 2u);

  // Seen from the far side the blended order turns round.
  o.eye = {0, 0, 20};
  o.viewForward = {0, 0, -1};
  list.Build(o);
  // From z = 20 looking back, the quad at 2 is 18 away and the one at 10 only 10 away, so the
  // nearer one now comes last.
  EXPECT_EQ(list.instances[0].position.z, 2);
  EXPECT_EQ(list.instances[2].position.z, 10);
}

TEST_F(ParticleDrawListTest, ThousandsOfBlendedQuadsComeOutFarToNear) {
  ParticleSystem* a = Make(nullptr);
  ParticleSystem* b = Make(nullptr, {0, 0, 3});
  // Each system receives 1500 quads, so the caps are raised before emitting; a lower cap would
  // drop some and break the count of 3000.
  a->main.maxParticles = b->main.maxParticles = 2000;
  ParticleRandom rng(3);
  for (int i = 0; i < 3000; ++i) EmitAt(i % 2 ? a : b, {0, 0, rng.Range(-50, 50)});
  ParticleDrawList list;
  ParticleDrawList::Options o;
  o.eye = {0, 0, -60};
  list.Build(o);
  ASSERT_EQ(list.instances.size(), 3000u);
  // Emitted depths span -50 to 50 and b is shifted by 3, so world z covers at most 103. One step
  // is about 0.0016, and neighbours closer than that may come out in either order.
  const float spread = 103.0f / 65535.0f;  // depths are told apart to a 65,536th of their range
  for (size_t i = 1; i < list.instances.size(); ++i)
    ASSERT_GE(list.instances[i - 1].position.z + spread, list.instances[i].position.z) << i;
  EXPECT_GT(list.instances.front().position.z, 50);
  EXPECT_LT(list.instances.back().position.z, -45);
}

TEST_F(ParticleDrawListTest, LayersFrustumRendererFlagAndInactiveObjectsLeaveSystemsOut) {
  ParticleSystem* seen = Make(nullptr, {0, 0, 5});
  ParticleSystem* otherLayer = Make(nullptr, {0, 0, 5});
  ParticleSystem* behind = Make(nullptr, {0, 0, -5});
  ParticleSystem* hidden = Make(nullptr, {0, 0, 5});
  ParticleSystem* inactive = Make(nullptr, {0, 0, 5});
  for (ParticleSystem* s : {seen, otherLayer, behind, hidden, inactive}) EmitAt(s, {0, 0, 0});
  otherLayer->gameObject()->layer = 3;
  hidden->renderer.enabled = false;
  inactive->gameObject()->SetActive(false);

  ParticleDrawList::Options o;
  Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();  // at the origin, looking along +z
  o.cull = Frustum::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
  o.layers = LayerMask::Everything();
  // Clears bit 3 alone, so layer 3 is left out and the others still pass.
  o.layers.value &= ~(1u << 3);
  ParticleDrawList list;
  list.Build(o);
  ASSERT_EQ(list.instances.size(), 1u);
  EXPECT_EQ(list.instances[0].position, Vector3(0, 0, 5));
  o.cull.reset();
  list.Build(o);
  // Only the culling volume was dropped, so the layer mask, the disabled renderer and the inactive
  // object still exclude their three systems.
  EXPECT_EQ(list.instances.size(), 2u);  // the one behind comes back without culling
}

}  // namespace
}  // namespace pel
