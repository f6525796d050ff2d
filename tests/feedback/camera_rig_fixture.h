// Fixture for the camera rig: the game scene in play, nothing selected, helpers that drive the rig
// through the input injector and read where the view looks.
#pragma once
#include <gtest/gtest.h>

#include "feedback/camera_controller.h"
#include "feedback/camera_zoom.h"
#include "persistence/save_load_manager.h"
#include "platform/physics/physics.h"
#include "support/game_scene.h"

namespace feedback_test {

class CameraRigTest : public pel::test::GameScene {
 protected:
  using Vector2 = pel::Vector2;
  using Vector3 = pel::Vector3;

  void SetUp() override {
    GameScene::SetUp();
    if (HasFatalFailure()) return;
    cc = CameraController::singleton.get();
    zoom = CameraZoom::singleton.get();
    ASSERT_TRUE(cc && zoom);
    controller->SetGoSelectedButton(nullptr);
    Settle();
  }

  pel::Transform* Rig() const { return cc->transform(); }
  static pel::Camera* Cam() { return pel::Camera::main(); }
  /// The camera's view direction laid flat.
  static Vector3 FlatForward() {
    Vector3 f = Cam()->transform()->forward();
    return pel::Normalized(Vector3(f.x, 0, f.z));
  }
  static Vector3 FlatRight() {
    Vector3 r = Cam()->transform()->right();
    return pel::Normalized(Vector3(r.x, 0, r.z));
  }
  static Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }

  /// Back over the origin with every pan at rest.
  void SetToCentre() {
    Settle();
    cc->SetToDefaultPos();
    Step();
  }
  /// Lets every smoothing come to rest.
  static void Settle(int frames = 240) { Step(frames); }
  static void HoldKey(pel::KeyCode key, int frames) {
    pel::InputInjector::PressKey(key);
    Step(frames);
    pel::InputInjector::ReleaseKey(key);
    Step();
  }
  /// The island (or sea) point under a pixel; fails the test when there is none.
  static Vector3 GroundUnder(Vector2 pixel) {
    const pel::Ray ray = Cam()->ScreenPointToRay(Vector3(pixel, 0));
    pel::RaycastHit hit;
    const pel::LayerMask ground = pel::LayerMask::Of({pel::LayerMask::NameToLayer("Ground"),
                                                      pel::LayerMask::NameToLayer("Water")});
    EXPECT_TRUE(pel::Physics::Raycast(ray.origin, ray.direction, hit, 1000, ground)) << "nothing under the pixel";
    return hit.point;
  }
  /// A left-button drag from `from` to `to` in `frames` even steps, then the release.
  static void MouseDrag(Vector2 from, Vector2 to, int frames) {
    pel::InputInjector::MoveMouse(from);
    Step();
    pel::InputInjector::PressMouse(pel::MouseButton::Left);
    Step();
    for (int i = 1; i <= frames; ++i) {
      pel::InputInjector::MoveMouse(from + (to - from) * (static_cast<float>(i) / frames));
      Step();
    }
    pel::InputInjector::ReleaseMouse(pel::MouseButton::Left);
    Step();
  }

  CameraController* cc = nullptr;
  CameraZoom* zoom = nullptr;
};

}  // namespace feedback_test
