// Screen shake on the game scene's rig (the level-up effect shakes it and it comes back exactly),
// its decay, the strongest of several shakes, the capped rate of new random values, the transition
// clouds and the delayed destruction of spawned effects.
#include "feedback/screenshake_manager.h"

#include <cmath>

#include "feedback/camera_rig_fixture.h"
#include "feedback/destroy_after_seconds.h"
#include "feedback/feedback_manager.h"
#include "feedback/transition_fx_manager.h"
#include "feedback/trigger_screenshake.h"
#include "platform/anim/particle_system.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "support/world.h"

namespace feedback_test {
namespace {
using pel::Vector3;

TEST_F(CameraRigTest, TheLevelUpEffectShakesTheViewAndItComesBackExactly) {
  pel::Transform* camT = Cam()->transform();
  const Vector3 pos = camT->position();
  const pel::Quaternion rot = camT->rotation();
  ScreenshakeManager* shake = ScreenshakeManager::singleton.get();
  ASSERT_NE(shake, nullptr);
  feedback->FeedbackOnLevelUp();
  // The effect needs a frame to start before its shake begins, hence two frames before the
  // strength is read.
  Step(2);
  EXPECT_GT(shake->fShake, 0.3f);
  float largest = 0;
  // The offsets are random and a single frame may lie close to rest, so the largest of 20 frames
  // is judged.
  for (int i = 0; i < 20; ++i) {
    largest = std::max(largest, glm::length(camT->position() - pos));
    Step();
  }
  EXPECT_GT(largest, 0.02f) << "the view visibly shakes";
  EXPECT_LT(largest, 1.0f) << "and stays calm";
  Step(120);
  EXPECT_EQ(shake->fShake, 0);
  // Compared exactly and not within a tolerance: the shake must be laid over the resting pose and
  // not added up frame by frame, or rounding would leave the camera slightly off.
  EXPECT_EQ(camT->position(), pos);
  EXPECT_EQ(camT->rotation(), rot);
}

TEST_F(CameraRigTest, EveryTransitionPlaysTheCloudsForFiveSeconds) {
  auto* fx = pel::FindObjectOfType<TransitionFXManager>();
  ASSERT_NE(fx, nullptr);
  ASSERT_FALSE(fx->partclClouds.empty());
  for (auto& c : fx->partclClouds) EXPECT_FALSE(c->isPlaying());
  SaveLoadManager::singleton->eventOnTransitionStart.Invoke();
  Step(30);
  for (auto& c : fx->partclClouds) {
    EXPECT_TRUE(c->isEmitting());
    EXPECT_GT(c->particleCount(), 20);
  }
  // The clouds lie where the transition takes the camera: above the island, in front of it.
  const Vector3 at = fx->partclClouds[0]->transform()->position();
  EXPECT_GT(at.y, 40);
  // With the 30 frames above this makes 5.5 s, just past the five seconds of emission. Particles
  // already in the air may live on, so they get ten more seconds before their count must be zero.
  Step(60 * 5);
  for (auto& c : fx->partclClouds) EXPECT_FALSE(c->isEmitting());
  Step(60 * 10);
  for (auto& c : fx->partclClouds) EXPECT_EQ(c->particleCount(), 0);
}

// A single shaken object with known limits. Its resting position is not the origin, so a shake
// that overwrites the position instead of offsetting it shows up.
class ShakeTest : public pel::test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    go = pel::GameObject::Create("Shake");
    go->transform()->SetLocalPosition({1, 2, 3});
    shake = go->AddComponent<ScreenshakeManager>();
    shake->v3MaxPositionShake = {0.3f, 0.2f, 0.1f};
    shake->v3MaxRotationShake = {1, 2, 3};
    // The instant part points straight down, which leaves x and z to the random part alone.
    shake->v3InstantPosition = {0, -0.5f, 0};
    shake->v3InstantRotation = {0.5f, 0, 0};
    Step();
  }
  pel::GameObject* go = nullptr;
  ScreenshakeManager* shake = nullptr;
};

TEST_F(ShakeTest, TheStrongestShakeOfAFrameHolds) {
  // The strongest value comes neither first nor last, so keeping the first or the latest one would
  // fail.
  ScreenshakeManager::Shake(0.3f);
  ScreenshakeManager::Shake(0.8f);
  ScreenshakeManager::Shake(0.5f);
  EXPECT_FLOAT_EQ(shake->fShake, 0.8f);
  // Three frames take 0.8 down to about 0.57, still well above the 0.1 that follows.
  Step(3);
  const float decayed = shake->fShake;
  ScreenshakeManager::Shake(0.1f);
  EXPECT_FLOAT_EQ(shake->fShake, decayed) << "a weaker shake never cuts a stronger one short";
}

TEST_F(ShakeTest, TheStrengthHalvesEveryTenthOfASecondAndTheRandomPartEndsBelowOnePercent) {
  ScreenshakeManager::Shake(1);
  Step(6);  // 0.1 s
  EXPECT_NEAR(shake->fShake, 0.5f, 1e-4f);
  // Forty frames in all give 0.5^6.67, about 0.0098, just under the one percent at which the
  // random part ends.
  Step(34);  // 0.67 s in all: 0.5^6.67
  EXPECT_LT(shake->fShake, 0.01f);
  EXPECT_GT(shake->fShake, 0.0f);
  // Only the instant parts are left: straight down, no random wobble.
  const Vector3 off = go->transform()->localPosition() - Vector3(1, 2, 3);
  EXPECT_EQ(off.x, 0);
  EXPECT_EQ(off.z, 0);
  EXPECT_NEAR(off.y, -0.5f * shake->fShake, 1e-6f);
  Step(60);
  // After 100 frames halving alone would still leave about 0.00001, so an exact zero needs a
  // cutoff.
  EXPECT_EQ(shake->fShake, 0);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(go->transform()->localRotation(), pel::IdentityRotation());
}

TEST_F(ShakeTest, AtTwiceTheUpdateRateNewRandomValuesComeEveryOtherFrame) {
  pel::Time::fixedStep = 1.0f / 120.0f;
  Step();
  ScreenshakeManager::Shake(1);
  // With the instant parts at zero, only the random part can move the object, and a frame away
  // from rest means that new values were drawn.
  shake->v3InstantPosition = pel::vec3::zero;
  shake->v3InstantRotation = pel::vec3::zero;
  int drawn = 0, still = 0;
  // Forty frames at this rate are a third of a second. The strength is then still about 0.1, so
  // the random part does not end during the count.
  for (int i = 0; i < 40; ++i) {
    Step();
    const bool moved = go->transform()->localPosition() != Vector3(1, 2, 3);
    drawn += moved;
    still += !moved;
  }
  // The step size is global, so it is put back before the results are judged.
  pel::Time::fixedStep = 1.0f / 60.0f;
  EXPECT_NEAR(drawn, 20, 1);
  EXPECT_NEAR(still, 20, 1);
}

TEST_F(ShakeTest, ATriggerShakesOnceWhenItsObjectStarts) {
  auto* effect = pel::GameObject::Create("Effect");
  effect->AddComponent<TriggerScreenshake>()->fStrength = 0.6f;
  EXPECT_EQ(shake->fShake, 0) << "not before its start";
  Step();
  // At most one frame of decay has passed: 0.6 * 0.5^(1/6) is about 0.53.
  EXPECT_GT(shake->fShake, 0.5f);
}

TEST_F(ShakeTest, DestroyAfterSecondsRemovesItsObjectOrTheOneItNames) {
  auto* a = pel::GameObject::Create("A");
  a->AddComponent<DestroyAfterSeconds>()->fLifeTime = 0.5f;
  auto* b = pel::GameObject::Create("B");
  auto* other = pel::GameObject::Create("Other");
  auto* d = b->AddComponent<DestroyAfterSeconds>();
  d->fLifeTime = 1;
  d->goOverrideDestroyThis = other;
  // These references turn false when their object is destroyed, which the plain pointers could not
  // show.
  pel::Ref<pel::GameObject> ra(a), rb(b), ro(other);
  // The checks fall at 25, 35 and 65 frames, that is 0.42, 0.58 and 1.08 s, on either side of the
  // two lifetimes of 0.5 and 1 s.
  Step(25);
  EXPECT_TRUE(ra);
  Step(10);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(ro);
  Step(30);
  EXPECT_FALSE(ro);
  EXPECT_TRUE(rb) << "the one that named another stays";
}

}  // namespace
}  // namespace feedback_test
