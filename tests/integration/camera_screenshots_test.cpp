// Pictures of the start island through the camera rig, drawn through the windowed driver's frame
// (under Xvfb when there is no display): the default view, the view turned by 90 degrees with the
// on-screen turn button, and the view zoomed fully in with the wheel. The PNGs stay in
// test-output/camera_screenshots; the checks read the same pixels.
#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "feedback/camera_controller.h"
#include "feedback/camera_zoom.h"
#include "feedback/shoot_handler_right.h"
#include "persistence/save_load_manager.h"
#include "platform/anim/animator.h"
#include "platform/content/instantiate.h"
#include "support/window_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

class CameraScreenshots : public WindowScene {
 protected:
  CameraScreenshots() { fixtureIsland_ = false; }
  const char* Folder() const override { return "camera_screenshots"; }
  /// Share of the middle of the picture (clear of the HUD) that shows land rather than sea.
  static float LandShare(const Picture& p) {
    int land = 0, all = 0;
    for (int y = p.h / 5; y < p.h * 4 / 5; y += 4)
      for (int x = p.w / 5; x < p.w * 4 / 5; x += 4, ++all) {
        const Vector3 c = p.At(x, y);
        // The sea and the haze are blue-grey: blue above red; grass, sand and rock are not.
        land += c.r > c.b - 0.02f;
      }
    return static_cast<float>(land) / static_cast<float>(all);
  }
  static float Difference(const Picture& a, const Picture& b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.h; y += 3)
      for (int x = 0; x < a.w; x += 3, ++n) sum += glm::length(a.At(x, y) - b.At(x, y));
    return static_cast<float>(sum / n);
  }
};

TEST_F(CameraScreenshots, TheIslandFromTheDefaultViewTurnedAndZoomedIn) {
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("CameraScreenshots.*", &log)) << "see " << log;
    for (const char* f : {"default_view.png", "turned_90.png", "zoomed_in.png"}) EXPECT_TRUE(fs::exists(Dir() / f)) << f;
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  CameraController* cc = CameraController::singleton.get();
  CameraZoom* zoom = CameraZoom::singleton.get();
  ASSERT_TRUE(cc && zoom);
  controller->SetGoSelectedButton(nullptr);
  InputInjector::MoveMouse({1240, 690});
  Step(120);
  const Picture home = Shoot("default_view.png");
  const float homeLand = LandShare(home);
  EXPECT_GT(homeLand, 0.35f) << "the island fills the middle of the default view";

  // The right turn button held for 18 frames turns the view by 18 x 5 degrees.
  ShootHandlerRight* right = FindObjectOfType<ShootHandlerRight>();
  ASSERT_NE(right, nullptr);
  InputInjector::MoveMouse(ScreenOfUi(right->gameObject()));
  Step();
  InputInjector::PressMouse(MouseButton::Left);
  Step(18);
  InputInjector::ReleaseMouse(MouseButton::Left);
  InputInjector::MoveMouse({1240, 690});
  Step(240);
  ASSERT_FLOAT_EQ(cc->fCurrentRotation, -90);
  const Picture turned = Shoot("turned_90.png");
  EXPECT_GT(LandShare(turned), 0.35f) << "turning keeps the island in view";
  EXPECT_GT(Difference(home, turned), 0.03f) << "and shows it from another side";

  // Ten wheel notches zoom all the way in.
  InputInjector::MoveMouse({640, 400});
  for (int i = 0; i < 10; ++i) {
    InputInjector::Scroll(1);
    Step(2);
  }
  InputInjector::MoveMouse({1240, 690});
  Step(30);
  ASSERT_FLOAT_EQ(zoom->FCurrentZoom01(), 1);
  const Picture close = Shoot("zoomed_in.png");
  EXPECT_GT(LandShare(close), homeLand + 0.1f) << "closer, the island fills more of the view";

  // A flock crossing the zoomed view, a few seconds into its flight.
  auto gulls = AssetDatabase::Main().LoadTemplate("prefabs/birds/gulls_a");
  ASSERT_TRUE(gulls);
  const Vector3 ahead = Camera::main()->transform()->position() + Camera::main()->transform()->forward() * 9.0f;
  Instantiate(*gulls, ahead - Vector3(6, 0, 0), Euler(0, 90, 0));
  Step(50);
  Shoot("birds.png");

  // A transition lifts the camera into the clouds it starts.
  GameObject* lift = Find("Camera Transition");
  ASSERT_NE(lift, nullptr);
  lift->GetComponent<Animator>()->SetBool("StartCamTransition", true);
  SaveLoadManager::singleton->eventOnTransitionStart.Invoke();
  Step(150);
  const Picture clouds = Shoot("transition_clouds.png");
  EXPECT_GT(clouds.MeanBrightness({640, 360}, 200), 0.85f) << "the clouds hide the island";
}

}  // namespace
}  // namespace pel::test
