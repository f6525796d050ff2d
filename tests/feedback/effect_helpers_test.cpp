// The small helpers of spawned effects and inspection: the billboard, the collider refresh and the
// free-flying camera.
#include <gtest/gtest.h>

#include "feedback/disable_enable_box_collider.h"
#include "feedback/flying_camera.h"
#include "feedback/ui_simple_billboard.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Each test builds its objects by hand in the plain World fixture, steps frames so the component
// under test can act, then reads transforms, flags or a physics query. The injected mouse and keys
// drive the flying camera, whose checks build on one another: it must first look straight down for
// the later movement checks to hold.
TEST_F(World, ABillboardKeepsFacingTheMainCamera) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 5, -10});
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetPosition({3, 1, 2});
  label->AddComponent<UiSimpleBillboard>();
  Step(2);
  EXPECT_GT(glm::dot(label->transform()->forward(), Normalized(Vector3(0, 5, -10) - Vector3(3, 1, 2))), 0.9999f);
  cam->transform()->SetPosition({8, 2, 2});
  Step();
  EXPECT_GT(glm::dot(label->transform()->forward(), Normalized(Vector3(8, 2, 2) - Vector3(3, 1, 2))), 0.9999f);
}

TEST_F(World, TheColliderRefreshLeavesTheCollidersOnAndSwitchesItselfOff) {
  GameObject* go = GameObject::Create("Effect");
  BoxCollider* box = go->AddComponent<BoxCollider>();
  box->SetSize({2, 2, 2});
  auto* refresh = go->AddComponent<DisableEnableBoxCollider>();
  Step();
  EXPECT_FALSE(refresh->enabled());
  EXPECT_TRUE(box->enabled());
  // The query sphere lies well inside the box, which reaches 1 unit each way from the origin; the
  // enabled flag alone wouldn't show that physics still finds it.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 0.1f).size(), 1u) << "still found by queries";
}

TEST_F(World, TheFlyingCameraLooksWithTheMouseAndFliesWithTheKeys) {
  GameObject* go = GameObject::Create("Flying");
  go->transform()->SetRotation(Euler(10, 30, 0));
  FlyingCamera* fly = go->AddComponent<FlyingCamera>();
  fly->movementSpeed = 6;
  fly->lookSpeed = 30;
  Step();
  // The first step takes the angles over from the transform, so the view doesn't jump when flying
  // starts.
  EXPECT_NEAR(fly->pitch, 10, 1e-3f);
  EXPECT_NEAR(fly->yaw, 30, 1e-3f);
  // Looking far down stops straight down.
  InputInjector::MoveMouse({600, 400});
  Step();
  for (int i = 0; i < 30; ++i) {
    InputInjector::MoveMouseBy({0, -200});
    Step();
  }
  EXPECT_FLOAT_EQ(fly->pitch, 90);
  const Vector3 down = go->transform()->forward();
  EXPECT_NEAR(down.y, -1, 1e-4f);
  // W flies along the view (down now), Space rises.
  const Vector3 start = go->transform()->position();
  InputInjector::PressKey(KeyCode::W);
  Step(31);
  InputInjector::ReleaseKey(KeyCode::W);
  Step();
  // At speed 6 a drop of 3 is half a second of flight; the tolerance of 0.25 covers about 0.04
  // seconds.
  EXPECT_NEAR(go->transform()->position().y - start.y, -3, 0.25f);
  const float y = go->transform()->position().y;
  InputInjector::PressKey(KeyCode::Space);
  Step(31);
  InputInjector::ReleaseKey(KeyCode::Space);
  Step();
  // Rising is along the camera's own up, which points forward while looking down.
  EXPECT_NEAR(go->transform()->position().y, y, 1e-3f);
  // Measured from the start column at the current height, so only sideways travel counts.
  EXPECT_GT(glm::length(go->transform()->position() - Vector3(start.x, y, start.z)) , 2.5f);
}

}  // namespace
}  // namespace pel::test
