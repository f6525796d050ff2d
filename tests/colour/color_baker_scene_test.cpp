// The colour baker on the game scene: the whole-scene bake's draws and look, a placed building
// joining later, and removed buildings leaving the combined mesh.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/time.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "persistence/save_load_manager.h"
#include "support/offscreen_scene.h"

namespace pel::test {
namespace {

class BakedScene : public OffscreenScene {
 protected:
  /// Places the first kind in the bar on the first open spot of `spots` through the player's road.
  Building* PlaceFirstKind(std::vector<Vector3>& spots) {
    PressKey(KeyCode::Digit1);
    if (!controller->GoBuildingPreview()) return nullptr;
    for (auto it = spots.begin(); it != spots.end(); ++it) {
      Tap(*it);
      if (!controller->BBuildingPlacable()) continue;
      GameObject* preview = controller->GoBuildingPreview();
      spots.erase(it);
      ClickBuild();
      Deselect();
      return preview->GetComponent<Building>();
    }
    return nullptr;
  }
  static void Deselect() {
    InputInjector::PressMouse(MouseButton::Right);
    Step();
    InputInjector::ReleaseMouse(MouseButton::Right);
    Step();
  }
  static std::vector<Vector3> Spots() {
    std::vector<Vector3> s;
    for (float z = -2.6f; z <= 2.7f; z += 1.3f)
      for (float x = -2.6f; x <= 2.7f; x += 1.3f) s.push_back({x, 0.6f, z});
    return s;
  }
  int Combined() const { return static_cast<int>(baker->CombinedMesh()->vertices().size()); }
  static int ShownRenderers(const GameObject* go) {
    int n = 0;
    for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>()) n += r->enabled();
    return n;
  }
  /// Share of pixels that differ by more than `tol` levels in some channel.
  static double Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tol) {
    size_t bad = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[i + c]) - int(b[i + c])) > tol) {
          ++bad;
          break;
        }
    return static_cast<double>(bad) / static_cast<double>(a.size() / 4);
  }
};

TEST_F(BakedScene, TheWholeSceneDrawsInAFewCallsAndLooksTheSame) {
  baker->bEnableBaking = false;  // the buildings stay as authored until the whole-scene bake
  std::vector<Vector3> spots = Spots();
  for (int i = 0; i < 3; ++i) ASSERT_NE(PlaceFirstKind(spots), nullptr) << i;
  SettleCoins();
  Step(40);
  // Birds, the rig's smoothing and the shake of an earned pack move with time; stop it so the
  // two pictures differ only by the bake.
  Time::timeScale = 0;
  Step(2);
  Shoot();  // first frame uploads everything
  const std::vector<uint8_t> before = Shoot("whole_before");
  const int drawsBefore = Stats().drawCalls;

  baker->bEnableBaking = true;
  BakeWholeScene();
  Step();
  Shoot();
  const std::vector<uint8_t> after = Shoot("whole_after");
  const int drawsAfter = Stats().drawCalls;
  RecordProperty("draws_before", drawsBefore);
  RecordProperty("draws_after", drawsAfter);
  std::printf("draws before %d after %d, combined %d vertices\n", drawsBefore, drawsAfter, Combined());
  EXPECT_LE(drawsAfter, 10) << "before the bake: " << drawsBefore;
  EXPECT_GT(drawsBefore, drawsAfter);
  EXPECT_GT(Combined(), 0);
  // Vertex colours are stored in 8 bits a channel: a level or two, nothing a player sees.
  EXPECT_LT(Differing(before, after, 3), 0.002);
  for (Transform* t : controller->transBuildingParent->children())
    EXPECT_EQ(ShownRenderers(t->gameObject()), 0) << t->gameObject()->name << " is drawn by the combined mesh only";
  Time::timeScale = 1;
}

TEST_F(BakedScene, APlacedBuildingJoinsTheBakeHalfASecondLater) {
  BakeWholeScene();
  std::vector<Vector3> spots = Spots();
  Shoot();
  const int drawsBaked = Stats().drawCalls;
  const int vertsBefore = Combined();
  PressKey(KeyCode::Digit1);
  ASSERT_NE(controller->GoBuildingPreview(), nullptr);
  Building* placed = nullptr;
  for (const Vector3& s : spots) {
    Tap(s);
    if (controller->BBuildingPlacable()) break;
  }
  ASSERT_TRUE(controller->BBuildingPlacable());
  placed = Preview();
  ClickBuild();  // the build press and release, then one frame: about 4/60 s after placing
  ASSERT_TRUE(placed->bPlaced);
  EXPECT_EQ(Combined(), vertsBefore);
  EXPECT_GT(ShownRenderers(placed->gameObject()), 0);
  Step(20);  // still under half a second
  EXPECT_EQ(Combined(), vertsBefore) << "baked too early";
  Step(10);
  EXPECT_GT(Combined(), vertsBefore);
  EXPECT_EQ(ShownRenderers(placed->gameObject()), 0);
  ASSERT_EQ(baker->dicBakedObjectData.count(placed->gameObject()->GetInstanceID()), 1u);
  const auto& data = baker->dicBakedObjectData.at(placed->gameObject()->GetInstanceID());
  EXPECT_EQ(data.iVertIndex, vertsBefore);
  EXPECT_EQ(data.iVertIndex + data.iVertCount, Combined());
  Deselect();
  Shoot();
  EXPECT_EQ(Stats().drawCalls, drawsBaked) << "the new building costs no draw of its own";
}

TEST_F(BakedScene, ABuildingTakenBackLeavesNothingOfItDrawn) {
  std::vector<Vector3> spots = Spots();
  BakeWholeScene();
  Shoot();
  const std::vector<uint8_t> none = Shoot();
  ASSERT_NE(PlaceFirstKind(spots), nullptr);
  ASSERT_NE(PlaceFirstKind(spots), nullptr);
  SettleCoins();
  BakeWholeScene();  // the two buildings, already baked on their own, are baked anew
  Step();
  Shoot();
  const std::vector<uint8_t> withTwo = Shoot("two_buildings");
  EXPECT_GT(Differing(none, withTwo, 3), 0.0005) << "the two buildings show after the second bake";
  const int vertsTwo = Combined();

  Building* third = PlaceFirstKind(spots);
  ASSERT_NE(third, nullptr);
  SettleCoins();
  Step(40);
  ASSERT_GT(Combined(), vertsTwo);
  Shoot();
  EXPECT_GT(Differing(withTwo, Shoot("three_buildings"), 3), 0.0005) << "the third building shows";

  // The player takes it back: Ctrl+Z.
  Ref<GameObject> gone(third->gameObject());
  ASSERT_TRUE(SaveLoadManager::singleton->bIsUndoAvailable());
  InputInjector::PressKey(KeyCode::LeftCtrl);
  Step();
  PressKey(KeyCode::Z);
  InputInjector::ReleaseKey(KeyCode::LeftCtrl);
  Step(2);
  ASSERT_FALSE(gone) << "undone";
  Step(100);  // its dust has settled
  EXPECT_EQ(Combined(), vertsTwo);
  Shoot();
  EXPECT_LT(Differing(withTwo, Shoot("taken_back"), 3), 0.0005) << "the frame is the one before the third building";
}

class GeneratedIslandBake : public BakedScene {
 protected:
  GeneratedIslandBake() { fixtureIsland_ = false; }
};

TEST_F(GeneratedIslandBake, TheStartUpBakeDrawsTheGeneratedIslandInAFewCalls) {
  // The start-up load bakes the island it made; by the time play starts the bake is over.
  for (int i = 0; i < 3000 && baker->bBakingInProcess; ++i) Step();
  ASSERT_FALSE(baker->bBakingInProcess);
  ASSERT_GT(Combined(), 0) << "the load baked the scene";
  std::vector<Vector3> spots = Spots();
  for (int i = 0; i < 3; ++i) PlaceFirstKind(spots);
  SettleCoins();
  Step(40);
  Shoot();
  std::printf("generated island: %d draws, combined %d vertices\n", Stats().drawCalls, Combined());
  EXPECT_LE(Stats().drawCalls, 10);
  // Baked, the generated island must look as it does unbaked.
  Time::timeScale = 0;
  Step(2);
  Shoot();
  const std::vector<uint8_t> baked = Shoot("generated_baked");
  baker->ClearCache();
  Step();
  Shoot();
  const std::vector<uint8_t> unbaked = Shoot("generated_unbaked");
  EXPECT_LT(Differing(baked, unbaked, 3), 0.002);
  Time::timeScale = 1;
}

}  // namespace
}  // namespace pel::test
