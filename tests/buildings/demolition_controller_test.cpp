// Demolition on the game scene: a sandbox tap removes the tapped building, what does not demolish
// (default mode, a drag, a locking element, the placing release), and the lock over frames.
#include <cstdlib>
#include <string>

#include "buildings/demolition_controller.h"
#include "buildings/ui_demolition_cursor_manager.h"
#include "buildings/ui_lock_demolition_on_mouse_over.h"
#include "persistence/save_load_manager.h"
#include "platform/input/cursor.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/offscreen_scene.h"

namespace pel::test {
namespace {

/// Sandbox play reached through the menus, with buildings placed from the sandbox buttons.
template <class Base>
class SandboxPlay : public Base {
 protected:
  using G = GameScene;

  void EnterSandbox() {
    Click("HUD Score", "Menu Button");
    Click("Menu", "Mode");
    Click("Mode Selection", "Sandbox");
    ASSERT_EQ(this->gm->GameMode(), LocalGameManager::EGameMode::Sandbox);
    ASSERT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
    G::Step(2);
  }
  void Click(const std::string& screen, const std::string& button) {
    GameObject* root = G::Find(screen);
    ASSERT_NE(root, nullptr) << screen;
    GameObject* b = G::FindActive(root->transform(), button);
    ASSERT_NE(b, nullptr) << screen << " / " << button << " is not shown";
    G::ClickAt(G::ScreenOfUi(b));
    G::Step(2);
  }
  /// Selects a building with `select`, places it on the first open spot near `at`, deselects,
  /// and waits until it is baked.
  template <class Select>
  Building* PlaceNear(Vector3 at, Select select) {
    select();
    if (!this->controller->GoBuildingPreview()) return nullptr;
    for (float dz = 0; dz < 3; dz += 0.5f) {
      G::Tap(at + Vector3(0, 0, dz));
      if (!this->controller->BBuildingPlacable()) continue;
      Building* b = this->Preview();
      Build();
      Deselect();
      G::Step(40);
      return b;
    }
    return nullptr;
  }
  Building* PlaceInSandbox(Vector3 at) {
    return PlaceNear(at, [this] {
      GameObject* button = G::FindActive(G::Find("HUD Sandbox")->transform(), "Sandbox Button house");
      ASSERT_NE(button, nullptr);
      G::ClickAt(G::ScreenOfUi(button));
      G::Step();
    });
  }
  /// The build request: the bar's build button in default play; sandbox play has no bar, so its
  /// action is raised with the release of a click.
  void Build() {
    if (this->gm->GameMode() == LocalGameManager::EGameMode::Default) {
      this->ClickBuild();
      return;
    }
    // A click on a build button: the request comes with the release, in one frame.
    InputInjector::PressMouse(MouseButton::Left);
    G::Step();
    InputManager::Singleton()->BuildButtonPress();
    InputInjector::ReleaseMouse(MouseButton::Left);
    G::Step(2);
  }
  static void Deselect() {
    InputInjector::PressMouse(MouseButton::Right);
    G::Step();
    InputInjector::ReleaseMouse(MouseButton::Right);
    G::Step();
  }
  /// The screen pixel of a building's middle (half a unit above its foot).
  static Vector2 ScreenOf(const Building* b) { return G::Screen(b->transform()->position() + Vector3(0, 0.25f, 0)); }
  /// A tap on a building as a player makes it.
  static void TapOn(const Building* b) {
    G::ClickAt(ScreenOf(b));
    G::Step();
  }
  int Combined() const { return static_cast<int>(ColorBaker::singleton->CombinedMesh()->vertices().size()); }
};

class Demolition : public SandboxPlay<GameScene> {};

TEST_F(Demolition, ASandboxTapRemovesExactlyTheTappedBuilding) {
  EnterSandbox();
  ColorBaker::singleton->ClearCache();
  ColorBaker::singleton->BakeEntireScene();
  for (int i = 0; i < 3000 && ColorBaker::singleton->bBakingInProcess; ++i) Step();
  const int island = Combined();
  Building* a = PlaceInSandbox({-1.5f, 0.6f, 0});
  const int withOne = Combined();
  Building* b = PlaceInSandbox({1.5f, 0.6f, 0});
  ASSERT_TRUE(a && b);
  ASSERT_GT(Combined(), withOne) << "b is baked";
  Ref<GameObject> goA(a->gameObject()), goB(b->gameObject());
  const auto recordB = ColorBaker::singleton->dicBakedObjectData.at(goB->GetInstanceID());
  const size_t placed = controller->transBuildingParent->childCount();

  const Vector3 whereB = b->transform()->position();
  auto savedAt = [](const Vector3& p) {
    int n = 0;
    for (const auto& t : SaveLoadManager::SaveGameCurrent().liSeriTransformsOfStructIds)
      n += glm::distance(t.V3GetPosition(), p) < 0.01f;
    return n;
  };
  const size_t savedBefore = SaveLoadManager::SaveGameCurrent().liIStructIds.size();
  ASSERT_EQ(savedAt(whereB), 1) << "placing saved it";
  TapOn(b);
  EXPECT_FALSE(goB) << "the tapped building is gone";
  int dust = 0;
  for (GameObject* root : SceneManager::GetActiveScene()->roots())
    dust += root->name.rfind("Demolish Dust", 0) == 0 && glm::distance(root->transform()->position(), whereB) < 0.01f;
  EXPECT_EQ(dust, 1) << "the demolition effect where it stood";
  // The save written right after the tap no longer holds it (and holds everything else).
  EXPECT_EQ(savedAt(whereB), 0);
  EXPECT_EQ(SaveLoadManager::SaveGameCurrent().liIStructIds.size(), savedBefore - 1);
  EXPECT_TRUE(goA);
  EXPECT_EQ(controller->transBuildingParent->childCount(), placed - 1);
  EXPECT_EQ(Combined(), withOne) << "its vertices left the combined mesh";
  EXPECT_EQ(recordB.iVertIndex, withOne);
  // Pointing there again finds the island, not a building.
  EXPECT_EQ(ColorBaker::singleton->BuildingFindMouseOver(), nullptr);
  TapOn(a);
  EXPECT_FALSE(goA);
  EXPECT_EQ(Combined(), island) << "the island's own geometry is all that is left";
}

TEST_F(Demolition, ATapInDefaultModeDemolishesNothing) {
  Building* d = PlaceNear({0, 0.6f, 0}, [] { PressKey(KeyCode::Digit1); });
  ASSERT_NE(d, nullptr);
  Ref<GameObject> goD(d->gameObject());
  ASSERT_EQ(ColorBaker::singleton->BuildingFindMouseOver(), nullptr);
  InputInjector::MoveMouse(ScreenOf(d));
  Step(2);
  ASSERT_EQ(ColorBaker::singleton->BuildingFindMouseOver(), d) << "the pointer is on it";
  TapOn(d);
  EXPECT_TRUE(goD) << "no demolition in default mode";
}

TEST_F(Demolition, NeitherADragNorThePlacingReleaseDemolishes) {
  EnterSandbox();
  Building* s = PlaceInSandbox({2, 0.6f, -1});
  ASSERT_NE(s, nullptr);
  Ref<GameObject> goS(s->gameObject());
  // A press that wanders 2 % of the screen height away and back before the release is a drag.
  const Vector2 at = ScreenOf(s);
  InputInjector::MoveMouse(at);
  Step();
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  InputInjector::MoveMouse(at + Vector2(0, 720 * 0.02f));
  Step();
  InputInjector::MoveMouse(at);
  Step();
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step(2);
  EXPECT_TRUE(goS) << "a drag does not demolish";
  // The release that ends a placing press keeps the building, and only that one release.
  DemolitionController::BuildingWasJustCreatedAndShouldNotBeRemoved();
  TapOn(s);
  EXPECT_TRUE(goS);
  EXPECT_FALSE(DemolitionController::bBuildingWasJustCreatedAndShouldNotBeRemoved);
  TapOn(s);
  EXPECT_FALSE(goS) << "the next tap demolishes";
}

TEST_F(Demolition, ATapOverALockingElementDoesNothingAndDemolitionResumesWhenItGoes) {
  EnterSandbox();
  Building* s = PlaceInSandbox({0, 0.6f, 0});
  ASSERT_NE(s, nullptr);
  Ref<GameObject> goS(s->gameObject());
  // A plain panel over the building that suspends demolition, like the sandbox bar and menu button.
  GameObject* panel = GameObject::CreateWith<RectTransform>("Lock Panel", UICameraSpaceHelper::TransCnvs.get());
  panel->layer = 5;
  panel->AddComponent<Image>();
  panel->AddComponent<UILockDemolitionOnMouseOver>();
  const Vector2 at = ScreenOf(s);
  panel->transform()->SetPosition(UICameraSpaceHelper::ScreenPointToCanvasPoint({at.x, at.y, 0}));
  Step();
  TapOn(s);
  EXPECT_TRUE(DemolitionController::Locked());
  EXPECT_TRUE(goS) << "the tap landed on the panel";
  // The panel hides under the pointer: no exit event comes, yet demolition resumes a frame later.
  panel->SetActive(false);
  Step();
  EXPECT_FALSE(DemolitionController::Locked());
  TapOn(s);
  EXPECT_FALSE(goS);
}

TEST_F(Demolition, ATapOnAButtonInFrontOfABuildingLeavesTheBuilding) {
  EnterSandbox();
  Building* s = PlaceInSandbox({0, 0.6f, 0});
  ASSERT_NE(s, nullptr);
  Ref<GameObject> goS(s->gameObject());
  InputInjector::MoveMouse({5, 360});
  Step(2);
  // Each button shown in sandbox play with nothing picked, moved in front of the building in turn
  // (a turned or zoomed view puts buildings behind any of them).
  for (const char* name : {"Turn View Left", "Turn View Right", "Turn Left", "Turn Right", "Menu Button"}) {
    SCOPED_TRACE(name);
    GameObject* button = FindActive(UICameraSpaceHelper::TransCnvs.get(), name);
    ASSERT_NE(button, nullptr) << "shown in sandbox play";
    ASSERT_EQ(ColorBaker::singleton->BuildingFindMouseOver(), nullptr);
    Transform* t = button->transform();
    const Vector3 home = t->position();
    const Vector2 at = ScreenOf(s);
    const Vector2 middle = ScreenOfUi(button);
    t->SetPosition(home + UICameraSpaceHelper::ScreenPointToCanvasPoint({at.x, at.y, 0}) -
                   UICameraSpaceHelper::ScreenPointToCanvasPoint({middle.x, middle.y, 0}));
    InputInjector::MoveMouse(at);
    Step(2);
    ASSERT_EQ(ColorBaker::singleton->BuildingFindMouseOver(), s) << "the building is behind the button";
    TapOn(s);
    EXPECT_TRUE(goS) << "the tap was the button's";
    if (!goS) return;
    t->SetPosition(home);
    if (UiCanvasManager::singleton->UIState() != UiCanvasManager::EUIState::InGamePlaying)
      UiCanvasManager::singleton->ToPreviousIngame();
    InputInjector::MoveMouse({5, 360});
    Step(3);
  }
}

TEST_F(Demolition, AfterBuildingWithTheOnScreenButtonTheNextTapDemolishes) {
  EnterSandbox();
  GameObject* house = FindActive(Find("HUD Sandbox")->transform(), "Sandbox Button house");
  ASSERT_NE(house, nullptr);
  ClickAt(ScreenOfUi(house));
  Step();
  Tap({0, 0.6f, 0});
  ASSERT_TRUE(controller->BuildPressButon->activeInHierarchy());
  Building* s = Preview();
  ClickBuild();  // pressed and released over the button, which suspends demolition meanwhile
  ASSERT_TRUE(s->bPlaced);
  Deselect();
  Step(40);
  Ref<GameObject> goS(s->gameObject());
  TapOn(s);
  EXPECT_FALSE(goS) << "the placing press ended on the button; this tap is the player's own";
}

TEST_F(Demolition, TheDemolitionCursorShowsOverABuildingOnlyWhileATapWouldRemoveIt) {
  EnterSandbox();
  Building* s = PlaceInSandbox({0, 0.6f, 0});
  ASSERT_NE(s, nullptr);
  const auto cursors = FindObjectsOfType<UIDemolitionCursorManager>();
  ASSERT_EQ(cursors.size(), 1u);
  const UIDemolitionCursorManager* cm = cursors.front();
  ASSERT_TRUE(cm->demolitionCursor && cm->defaultCursor);
  InputInjector::MoveMouse(ScreenOf(s));
  Step(2);
  EXPECT_EQ(Cursor::image(), cm->demolitionCursor) << "over a building";
  InputInjector::MoveMouse({5, 360});
  Step(2);
  EXPECT_EQ(Cursor::image(), cm->defaultCursor) << "over open ground";
  InputInjector::MoveMouse(ScreenOf(s));
  Step(2);
  ASSERT_EQ(Cursor::image(), cm->demolitionCursor);
  DemolitionController::Lock();
  Step();
  EXPECT_EQ(Cursor::image(), cm->defaultCursor) << "while demolition is suspended";
  DemolitionController::Unlock();
  Step(2);
  // With a building picked for placing the tap would place, not remove.
  GameObject* button = FindActive(Find("HUD Sandbox")->transform(), "Sandbox Button house");
  ASSERT_NE(button, nullptr);
  ClickAt(ScreenOfUi(button));
  InputInjector::MoveMouse(ScreenOf(s));
  Step(2);
  EXPECT_EQ(Cursor::image(), cm->defaultCursor) << "while a building is picked";
}

class DemolitionLock : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    GameObject::Create("Demolition")->AddComponent<DemolitionController>();
    Step();
  }
};

TEST_F(DemolitionLock, LocksAndUnlocksTakeEffectOverFrames) {
  // Per frame: the calls made before the controller's end-of-frame work ('L' lock, 'U' unlock),
  // then whether demolition is suspended after that frame.
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, bool>> frames;
  };
  const Row rows[] = {
      {"a lock holds", {{"L", true}, {"", true}, {"", true}}},
      {"an unlock in a later frame lifts it at that frame's end", {{"L", true}, {"U", false}, {"", false}}},
      {"an unlock in the lock's frame is ignored", {{"LU", true}, {"", true}}},
      {"enter then exit in one frame is ignored too", {{"L", true}, {"LU", true}, {"U", false}}},
      {"from one locking element straight onto another", {{"L", true}, {"UL", true}, {"", true}}},
      {"an unlock without a lock changes nothing", {{"U", false}, {"", false}}},
      {"a new lock after the unlock", {{"L", true}, {"U", false}, {"L", true}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DemolitionController::locked = DemolitionController::unlockNextFrame = DemolitionController::lockedThisFrame = false;
    int frame = 0;
    for (const auto& [calls, lockedAfter] : row.frames) {
      for (char c : calls) c == 'L' ? DemolitionController::Lock() : DemolitionController::Unlock();
      Step();
      EXPECT_EQ(DemolitionController::Locked(), lockedAfter) << "frame " << frame;
      EXPECT_FALSE(DemolitionController::lockedThisFrame);
      ++frame;
    }
  }
}

class DemolitionPicture : public SandboxPlay<OffscreenScene> {};

TEST_F(DemolitionPicture, TheDemolishedBuildingsSpotShowsTheIslandAgain) {
  EnterSandbox();
  BakeWholeScene();
  Building* keep = PlaceInSandbox({2, 0.6f, -1});
  ASSERT_NE(keep, nullptr);
  Shoot();
  const std::vector<uint8_t> before = Shoot("before_demolition_target");
  Building* s = PlaceInSandbox({-1.5f, 0.6f, 0.5f});
  ASSERT_NE(s, nullptr);
  Shoot();
  const std::vector<uint8_t> with = Shoot("with_demolition_target");
  const Vector2 at = ScreenOf(s);
  auto near = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Largest channel difference in a small box about the building's middle.
    const int cx = static_cast<int>(at.x * kW / Screen::width()), cy = static_cast<int>(at.y * kH / Screen::height());
    int worst = 0;
    for (int y = cy - 3; y <= cy + 3; ++y)
      for (int x = cx - 3; x <= cx + 3; ++x) {
        const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
      }
    return worst;
  };
  ASSERT_GT(near(before, with), 20) << "the building shows where it stands";
  TapOn(s);
  Step(100);  // the dust has settled
  Shoot();
  const std::vector<uint8_t> after = Shoot("after_demolition");
  EXPECT_LE(near(before, after), 3) << "what it covered shows again";
  EXPECT_TRUE(keep->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace pel::test
