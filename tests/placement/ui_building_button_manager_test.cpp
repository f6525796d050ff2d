// The placement controller on the game scene, driven only by injected input: selection, the preview,
// turning, sliding back, the tint, build requests and placing.
#include <glm/geometric.hpp>

#include "buildings/structure_id.h"
#include "persistence/save_load_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/i18n/localization.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

// Open grass in the middle of the starter island, away from trees and rocks.
const Vector3 kSpotA{-1.5f, 0.6f, 0.0f};
const Vector3 kSpotB{1.5f, 0.6f, 0.0f};
const Vector3 kSpotC{0.0f, 0.6f, -1.5f};

class PlacementControllerTest : public GameScene {
 protected:
  float PreviewYaw() const { return EulerAngles(controller->GoBuildingPreview()->transform()->rotation()).y; }
  Vector3 PreviewPos() const { return controller->GoBuildingPreview()->transform()->position(); }
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }
  /// Selects the house by its hot key and stands its preview on `spot`.
  void HouseAt(const Vector3& spot) {
    if (!controller->GoSelectedButton()) PressKey(KeyCode::Digit1);
    Tap(spot);
  }
  GameObject* TreeNear(const Vector3& p) {
    GameObject* best = nullptr;
    for (StructureID* id : FindObjectsOfType<StructureID>())
      if (id->iID == 100 && (!best || Flat(id->transform()->position(), p) < Flat(best->transform()->position(), p)))
        best = id->gameObject();
    return best;
  }
};

TEST_F(PlacementControllerTest, HotKeysAndButtonsSelectAPreviewWhoseVariationComesFromTheButtonsSeed) {
  int clicks = 0;
  controller->eventOnBuildingButtonClick.Add([&] { ++clicks; });
  ASSERT_GT(Held("House"), 0);
  ASSERT_GT(Held("Fountain"), 0);

  PressKey(KeyCode::Digit1);
  UiBuildingButton* house = controller->GoSelectedButton();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->goResourceBuilding->name, "House") << "key 1 picks the first button of the bar";
  ASSERT_NE(Preview(), nullptr);
  EXPECT_FALSE(controller->GoBuildingPreview()->GetComponent<StructureID>()->enabled()) << "a preview is no structure";
  // The variation the seed gives, drawn the same way on a fresh generator.
  const Random::State before = Random::GetState();
  Random::InitState(house->iBuildingSeed);
  const int expected = Random::Range(0, house->goResourceBuilding->transform()->childCount());
  Random::SetState(before);
  EXPECT_EQ(Preview()->iVariation, expected);
  EXPECT_EQ(clicks, 1);

  PressKey(KeyCode::Digit1);
  EXPECT_EQ(controller->GoSelectedButton(), nullptr) << "the same key again drops the selection";
  Step();
  EXPECT_EQ(controller->GoBuildingPreview(), nullptr);

  // The fountain's own button, clicked on screen.
  UiBuildingButton* fountain = ButtonOf("Fountain");
  ASSERT_NE(fountain, nullptr);
  ClickAt(ScreenOfUi(fountain->gameObject()));
  EXPECT_EQ(controller->GoSelectedButton(), fountain);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(controller->GoBuildingPreview()->name.rfind("Fountain", 0), 0u);
  EXPECT_EQ(clicks, 2);

  // Selecting the same kind twice with the same seed gives the same variation again.
  const int first = Preview()->iVariation;
  PressKey(KeyCode::Digit1);
  ClickAt(ScreenOfUi(fountain->gameObject()));
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Preview()->iVariation, first);
}

TEST_F(PlacementControllerTest, ATapMovesThePreviewAndItIsScoredWithItsNeighbours) {
  HouseAt(kSpotA);
  EXPECT_LT(Flat(PreviewPos(), kSpotA), 0.05f);
  EXPECT_TRUE(controller->BBuildingPlacable());
  EXPECT_TRUE(controller->BuildPressButon->activeSelf()) << "the build button shows for a valid spot";
  EXPECT_EQ(controller->IScorePreview(), 2) << "a lone house scores its base";
  EXPECT_TRUE(controller->LiScoreContributorsPreview().empty());

  // Beside a tree (a house likes trees).
  GameObject* tree = TreeNear(kSpotA);
  ASSERT_NE(tree, nullptr);
  const Vector3 nearTree = tree->transform()->position() + Vector3(1.4f, 0, 0);
  Tap(nearTree);
  EXPECT_LT(Flat(PreviewPos(), nearTree), 0.05f);
  ASSERT_TRUE(controller->BBuildingPlacable());
  bool treeCounted = false;
  for (const ScoreContributorData& c : controller->LiScoreContributorsPreview())
    treeCounted |= c.trans.get() == tree->transform() && c.iScoreContribution == 1;
  EXPECT_TRUE(treeCounted);
  EXPECT_GE(controller->IScorePreview(), 3);
}

TEST_F(PlacementControllerTest, AnInvalidSpotTintsThePreviewAndANearTapSlidesBackToAValidSpot) {
  HouseAt(kSpotA);
  ASSERT_TRUE(controller->BBuildingPlacable());
  Building* preview = Preview();
  auto* renderer = controller->GoBuildingPreview()->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  const MaterialPtr original = renderer->sharedMaterials()[0];

  // Straight onto a tree trunk, far from the last valid spot: the preview stays there, invalid and red.
  GameObject* tree = TreeNear(kSpotA);
  const Vector3 onTree = tree->transform()->position();
  Tap(onTree);
  EXPECT_FALSE(controller->BBuildingPlacable());
  EXPECT_LT(Flat(PreviewPos(), onTree), 0.05f);
  EXPECT_FALSE(controller->BuildPressButon->activeSelf());
  const MaterialPtr tinted = renderer->sharedMaterials()[0];
  ASSERT_NE(tinted, original) << "an own copy carries the tint";
  EXPECT_TRUE(tinted->IsKeywordEnabled("_EMISSION"));
  const Color expect = LerpColor(original->color, controller->colCantBuild, controller->fCantBuildColBlend);
  EXPECT_NEAR(tinted->color.r, expect.r, 1e-4f);
  EXPECT_NEAR(tinted->color.g, expect.g, 1e-4f);
  EXPECT_EQ(original->IsKeywordEnabled("_EMISSION"), false) << "the shared material is untouched";

  // A valid spot gives the shared materials back.
  Tap(kSpotA);
  ASSERT_TRUE(controller->BBuildingPlacable());
  EXPECT_EQ(renderer->sharedMaterials()[0], original);

  // A blocker just beside the valid spot: a tap 0.3 into it slides the preview out again.
  GameObject* wall = GameObject::Create("Blocker");
  wall->layer = 10;  // Structure
  wall->transform()->SetPosition(kSpotA + Vector3(1.0f, 0.5f, 0));
  wall->AddComponent<BoxCollider>()->SetSize({0.6f, 1.0f, 3.0f});
  const Vector3 into = kSpotA + Vector3(0.3f, 0, 0);
  Tap(into);
  EXPECT_TRUE(controller->BBuildingPlacable()) << "slid back to a valid spot";
  EXPECT_LE(Flat(PreviewPos(), kSpotA), controller->fSnapDistance + 1e-4f);
  EXPECT_TRUE(preview->BCheckBuildSpot(controller->lmPlacementRay));
  EXPECT_EQ(renderer->sharedMaterials()[0], original) << "no tint after sliding back";

  // Without slide steps the preview snaps straight back onto the last valid spot.
  controller->liFSnapStepIterations.clear();
  Tap(kSpotA);
  Tap(into);
  EXPECT_TRUE(controller->BBuildingPlacable());
  EXPECT_LT(Flat(PreviewPos(), kSpotA), 0.05f);

  // 0.5 away it is not tried: the preview stands at the tap, invalid.
  Tap(kSpotA);
  const Vector3 far = kSpotA + Vector3(0.5f, 0, 0);
  Tap(far);
  EXPECT_FALSE(controller->BBuildingPlacable());
  EXPECT_LT(Flat(PreviewPos(), far), 0.05f);
}

TEST_F(PlacementControllerTest, TurningByWheelKeysAndTurnButtonsUsesTheRightStep) {
  HouseAt(kSpotA);
  const float start = controller->BuildRotate;
  InputInjector::Scroll(1);
  Step(2);
  EXPECT_NEAR((controller->BuildRotate - start) * 360.0f, 10.0f, 1e-3f) << "36 steps per turn";
  EXPECT_NEAR(PreviewYaw(), 10.0f, 1e-2f);
  PressKey(KeyCode::Period);
  Step(8);  // past the key's repeat limiter
  EXPECT_NEAR((controller->BuildRotate - start) * 360.0f, 20.0f, 1e-3f);
  PressKey(KeyCode::Comma);
  Step(8);
  EXPECT_NEAR((controller->BuildRotate - start) * 360.0f, 10.0f, 1e-3f);
  EXPECT_EQ(controller->IRotatedBuildingSteps(), 3);

  // Two presses of the on-screen turn-left button: 36 degrees more.
  GameObject* left = Find("Turn Left");
  ASSERT_NE(left, nullptr);
  ClickAt(ScreenOfUi(left));
  ClickAt(ScreenOfUi(left));
  EXPECT_NEAR((controller->BuildRotate - start) * 360.0f, 46.0f, 1e-3f);
  EXPECT_NEAR(PreviewYaw(), 46.0f, 1e-2f);
  ClickAt(ScreenOfUi(Find("Turn Right")));
  EXPECT_NEAR((controller->BuildRotate - start) * 360.0f, 28.0f, 1e-3f);

  // A wall building turns in eighths and faces the wall it hangs on.
  GameObject* cliff = GameObject::Create("Cliff");
  cliff->layer = 14;  // Wall
  cliff->transform()->SetPosition({-4.0f, 1.5f, 0.0f});
  cliff->AddComponent<BoxCollider>()->SetSize({2.0f, 3.0f, 4.0f});  // its +x face stands at x = -3
  GameObject* wallTemplate = AssetDatabase::Main().LoadTemplate("prefabs/buildings/wall_plateau").value();
  gm->AddBuildingToInventory(wallTemplate, 1);
  Step(2);
  UiBuildingButton* wallButton = ButtonOf("Wall Plateau");
  ASSERT_NE(wallButton, nullptr);
  ClickAt(ScreenOfUi(wallButton->gameObject()));
  ASSERT_EQ(controller->GoSelectedButton(), wallButton);
  EXPECT_FLOAT_EQ(controller->fRotationStepSizeOnWalls, 45.0f);
  const float wallStart = controller->BuildRotate;
  InputInjector::Scroll(1);
  Step(2);
  EXPECT_NEAR((controller->BuildRotate - wallStart) * 360.0f, 45.0f, 1e-3f);
  const Vector3 face{-3.0f, 1.2f, 0.0f};
  InputInjector::MoveMouse(Screen(face));
  Step();
  Tap(face);
  ASSERT_TRUE(controller->BBuildingPreviewIsShown());
  EXPECT_NEAR(PreviewYaw(), 90.0f, 1e-2f) << "facing along the wall's normal (+x)";
}

TEST_F(PlacementControllerTest, ABuildRequestWaitsWhileThePlaceInputIsDraggedAndThenPlaces) {
  HouseAt(kSpotA);
  const int held = Held("House");
  InputInjector::MoveMouse(Screen(kSpotB));
  Step();
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  InputInjector::MoveMouseBy({0, 20});
  Step();
  InputManager::Singleton()->BuildButtonPress();  // the on-screen button's action, mid-drag
  for (int i = 0; i < 6; ++i) {
    InputInjector::MoveMouseBy({0, 20});  // 20 px a frame: far beyond 0.01 screen heights
    Step();
    EXPECT_EQ(Held("House"), held) << "frame " << i;
    EXPECT_TRUE(InputManager::Singleton()->JianzaoLe) << "the request stays pending";
  }
  // Holding still no longer counts as a drag.
  Step();
  EXPECT_EQ(Held("House"), held - 1);
  EXPECT_FALSE(InputManager::Singleton()->JianzaoLe);
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
}

TEST_F(PlacementControllerTest, ARequestInTheSelectionFrameWaitsForTheCooldownAndTheRelease) {
  Tap(kSpotA);  // the tap spot is remembered even without a selection
  const int held = Held("House");
  // Requested in the very frame of the selection: placed two frames later, not before.
  InputInjector::PressKey(KeyCode::Digit1);
  InputManager::Singleton()->BuildButtonPress();
  Step();
  ASSERT_NE(controller->GoSelectedButton(), nullptr);
  EXPECT_EQ(Held("House"), held);
  InputInjector::ReleaseKey(KeyCode::Digit1);
  Step();
  EXPECT_EQ(Held("House"), held) << "one frame after the selection";
  Step();
  EXPECT_EQ(Held("House"), held - 1) << "two frames after the selection";
}

TEST_F(PlacementControllerTest, NoPlacementUntilThePlaceInputIsReleasedOnce) {
  Tap(kSpotA);
  InputInjector::MoveMouse(ScreenOfUi(Find("Turn Left")));  // over the interface, so no tap
  Step();
  InputInjector::PressMouse(MouseButton::Left);  // held from before the selection
  Step();
  const int held = Held("House");
  PressKey(KeyCode::Digit1);
  InputManager::Singleton()->BuildButtonPress();
  Step(5);
  EXPECT_EQ(Held("House"), held) << "held since before the selection";
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step(2);
  EXPECT_EQ(Held("House"), held - 1);
}

TEST_F(PlacementControllerTest, PlacingRaisesThePlaceHookFirstThenTakesOneAndPlaces) {
  HouseAt(kSpotA);
  GameObject* preview = controller->GoBuildingPreview();
  Building* building = Preview();
  const int held = Held("House");
  const int score = controller->IScorePreview();
  const int seedNext = controller->GoSelectedButton()->iBuildingSeedNext;
  const float yaw = PreviewYaw();
  struct Seen {
    int calls = 0, held = 0, balance = 0;
    bool placed = true, previewShown = false;
  } seen;
  controller->eventOnBuildingPlace.Add([&] {
    ++seen.calls;
    seen.held = Held("House");
    seen.balance = coins->IGetCoinTransitionBalance();
    seen.placed = building->bPlaced;
    seen.previewShown = controller->GoBuildingPreview() == preview;
  });
  ClickBuild();
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.held, held) << "the inventory is taken after the hook";
  EXPECT_FALSE(seen.placed) << "the building is placed after the hook";
  EXPECT_TRUE(seen.previewShown) << "subscribers still see the preview";
  EXPECT_EQ(seen.balance, score) << "the coins, subscribed earlier, booked the score before this listener";

  EXPECT_EQ(Held("House"), held - 1);
  EXPECT_TRUE(building->bPlaced);
  EXPECT_TRUE(preview->GetComponent<StructureID>()->enabled());
  EXPECT_EQ(preview->transform()->parent(), controller->transBuildingParent.get());
  EXPECT_EQ(building->goOritinalPrefab.get(), ButtonOf("House")->goResourceBuilding.get());
  bool registered = false;
  for (const auto& go : SaveLoadManager::liGoStructIDRegister) registered |= go.get() == preview;
  EXPECT_TRUE(registered);

  // One of three placed: a fresh preview of the same kind, next seed, same turn.
  ASSERT_NE(controller->GoBuildingPreview(), nullptr);
  EXPECT_NE(controller->GoBuildingPreview(), preview);
  EXPECT_EQ(controller->GoSelectedButton()->iBuildingSeed, seedNext);
  EXPECT_NEAR(EulerAngles(controller->GoBuildingPreview()->transform()->rotation()).y, yaw, 1e-3f);
}

TEST_F(PlacementControllerTest, TheLastOfAKindLeavesNoPreviewAndAnInvalidSpotIsRefused) {
  int refused = 0;
  controller->eventOnBuildingCantPlace.Add([&] { ++refused; });
  UiBuildingButton* fountain = ButtonOf("Fountain");
  ASSERT_EQ(Held("Fountain"), 2);
  ClickAt(ScreenOfUi(fountain->gameObject()));
  Tap(kSpotA);
  ClickBuild();
  EXPECT_EQ(Held("Fountain"), 1);
  ASSERT_NE(controller->GoBuildingPreview(), nullptr);

  // The second fountain onto the first: refused, nothing taken.
  Tap(kSpotA + Vector3(0.1f, 0, 0));
  ASSERT_FALSE(controller->BBuildingPlacable());
  InputManager::Singleton()->BuildButtonPress();
  Step();
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(Held("Fountain"), 1);
  EXPECT_FALSE(InputManager::Singleton()->JianzaoLe) << "a refusal consumes the request";

  Tap(kSpotB);
  ClickBuild();
  EXPECT_EQ(Held("Fountain"), 0);
  EXPECT_EQ(controller->GoSelectedButton(), nullptr);
  EXPECT_EQ(controller->GoBuildingPreview(), nullptr);
  Step();
  EXPECT_FALSE(fountain->gameObject()->activeSelf()) << "an empty kind's button hides";
}

TEST_F(PlacementControllerTest, SandboxBuildsOnAnInvalidSpotWithoutCoinsOrScore) {
  gm->SetGameMode(LocalGameManager::EGameMode::Sandbox);
  HouseAt(kSpotA);
  ClickBuild();
  ASSERT_NE(controller->GoBuildingPreview(), nullptr) << "sandbox always holds one more";
  Tap(kSpotA + Vector3(0.2f, 0, 0));
  EXPECT_FALSE(controller->BBuildingPlacable());
  const size_t placed = controller->transBuildingParent->children().size();
  InputManager::Singleton()->BuildButtonPress();
  Step(2);
  EXPECT_EQ(controller->transBuildingParent->children().size(), placed + 1) << "built even where it does not fit";
  EXPECT_EQ(coins->IGetCoinTransitionBalance(), 0);
  EXPECT_TRUE(coins->liGoCurrentCointPrefabs.empty());
  Step(120);
  EXPECT_EQ(gm->IScore(), 0);
}

}  // namespace
}  // namespace pel::test

namespace pel::test {
namespace {

class BarLanguageTest : public GameScene {
 protected:
  void TearDown() override {
    Localization::SetCurrentLanguage("English");
    GameScene::TearDown();
  }
};

TEST_F(BarLanguageTest, AButtonsFaceAndNameFollowALanguageSwitch) {
  UiBuildingButton* house = ButtonOf("House");
  ASSERT_NE(house, nullptr);
  ASSERT_TRUE(house->txtFace && house->txtName);
  PressKey(KeyCode::Digit1);  // the name label shows over the selection
  ASSERT_EQ(house->txtFace->text, "House");
  for (const auto& [language, name] : {std::pair{"German", "Haus"}, {"Chinese", "房屋"}, {"English", "House"}}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    Step();
    EXPECT_EQ(house->txtFace->text, name) << language;
    EXPECT_EQ(house->txtName->text, name) << language;
  }
}

}  // namespace
}  // namespace pel::test
