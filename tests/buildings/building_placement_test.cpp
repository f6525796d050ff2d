// Placement validity with real colliders and queries, placing, covered objects and demolition.
#include <gtest/gtest.h>

#include <memory>

#include "buildings/anti_grounded_checker.h"
#include "buildings/building.h"
#include "buildings/building_layer_on_placement_changer.h"
#include "buildings/demolition_controller.h"
#include "buildings/grounded_checker.h"
#include "buildings/placable_material_switcher.h"
#include "buildings/structure_id.h"
#include "feedback/coin_manager.h"
#include "game/local_game_manager.h"
#include "game/stats_manager.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button_manager.h"
#include "support/world.h"

namespace {

// Checks the placement rules against real colliders, with fixtures that build on one another.
// Probes are judged alone first, then a building made of one box and four probes is asked about
// spots, and last whole placings run with the save, game, button and coin managers in the scene.
// The layer numbers tie the slabs, deco spheres and neighbours to the masks set in MakeBuilding,
// so an object's layer decides which rule it meets. Results of a placing are read from static
// registers and match statistics as well as from the building, and Step is called where
// destruction or delayed work needs frames.
constexpr int kGround = 8;
constexpr int kBreaker = 10;
constexpr int kDeco = 11;
constexpr int kForbidden = 12;

/// A thick slab whose top face is at `top`, on `layer`, optionally tilted about z.
pel::GameObject* Slab(float top, int layer, float tiltDegrees = 0) {
  auto* go = pel::GameObject::Create("Slab");
  go->layer = layer;
  go->transform()->SetPosition({0, top, 0});
  go->transform()->SetRotation(pel::Euler(0, 0, tiltDegrees));
  auto* box = go->AddComponent<pel::BoxCollider>();
  // A centre half a unit down with height 1 puts the top face through the object's origin, so a
  // tilt turns the slab about (0, top, 0) and leaves the height there unchanged.
  box->SetCenter({0, -0.5f, 0});
  box->SetSize({40, 1, 40});
  return go;
}

class ProbeTest : public pel::test::World {};

TEST_F(ProbeTest, VerdictsOfGroundedAndAntiGroundedProbes) {
  struct Case {
    const char* name;
    float groundDepth;   // below the probe; < 0: no ground
    float breakerDepth;  // < 0: no breaker
    bool grounded;       // the grounded probe's two-mask verdict; the anti probe says the opposite
  };
  // The probe stands at y = 0, so depths 0.01 for ground and 0.005 for breaker put the surfaces at
  // -0.01 and -0.005: the breaker is met first and the verdict is false. With the two swapped the
  // ground comes first and the verdict is true.
  const Case cases[] = {
      {"ground just below", 0.01f, -1, true},
      {"no ground", -1, -1, false},
      {"breaker 0.01 above ground 0.03", 0.03f, 0.01f, false},
      {"breaker above the ground", 0.01f, 0.005f, false},
      {"breaker below the ground", 0.005f, 0.01f, true},
      {"breaker far below", 0.01f, 1.0f, true},
      {"ground beyond the scan range", 0.5f, -1, false},
  };
  const pel::LayerMask ground = pel::LayerMask::Layer(kGround);
  const pel::LayerMask breaker = pel::LayerMask::Layer(kBreaker);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Slabs of the previous case have to go first, or "no ground" would still find the ground of
    // the case before it.
    pel::Engine::Reset();
    if (c.groundDepth >= 0) Slab(-c.groundDepth, kGround);
    if (c.breakerDepth >= 0) Slab(-c.breakerDepth, kBreaker);
    auto* probe = pel::GameObject::Create("Probe")->AddComponent<GroundedChecker>();
    auto* anti = pel::GameObject::Create("Anti")->AddComponent<AntiGroundedChecker>();
    GroundedChecker* asBase = anti;  // the validity test calls through the base
    EXPECT_EQ(probe->BCheckGrounded(ground, breaker), c.grounded);
    EXPECT_EQ(asBase->BCheckGrounded(ground, breaker), !c.grounded);
    // The one-mask overload asks only whether ground is in range, and any distance from 0 up
    // counts as found. With ground at 0.01 and breaker at 0.005 it therefore says true where the
    // two-mask verdict is false.
    const bool groundFound = probe->FCheckInside(ground) >= 0;
    EXPECT_EQ(probe->BCheckGrounded(ground), groundFound);
    EXPECT_EQ(asBase->BCheckGrounded(ground), !groundFound);
  }
}

TEST_F(ProbeTest, DistanceWithinRangeAndInsideASolid) {
  Slab(-0.01f, kGround);
  auto* probe = pel::GameObject::Create("Probe")->AddComponent<GroundedChecker>();
  EXPECT_NEAR(probe->FCheckInside(pel::LayerMask::Layer(kGround)), 0.035f, 1e-5);  // from 0.025 above
  // A surface facing down far below: the probe sits inside a solid.
  auto mesh = std::make_shared<pel::Mesh>();
  // The edges (10, 0, 0) and (5, 0, 10) have the cross product (0, -100, 0), so the triangle at y
  // = -2 faces away from the probe above it.
  mesh->SetVertices({{-5, -2, -5}, {5, -2, -5}, {0, -2, 5}});
  mesh->SetTriangles({0, 1, 2}, 0);  // winding normal points down
  auto* solid = pel::GameObject::Create("Solid");
  solid->layer = kBreaker;
  solid->AddComponent<pel::MeshCollider>()->SetMesh(mesh);
  // Zero means inside a solid and still counts as a hit; a layer with nothing on it gives -1.
  // Callers have to test for >= 0, not > 0.
  EXPECT_FLOAT_EQ(probe->FCheckInside(pel::LayerMask::Layer(kBreaker)), 0.0f);
  EXPECT_FLOAT_EQ(probe->FCheckInside(pel::LayerMask::Layer(kDeco)), -1.0f);
}

class PlacementTest : public pel::test::World {
 protected:
  /// A building with a 1 x 1 x 1 box resting on y = 0 and four probes at its corners, 0.02 up.
  Building* MakeBuilding(pel::Vector3 at = {0, 0, 0}) {
    auto* root = pel::GameObject::Create("House");
    root->transform()->SetPosition(at);
    root->AddComponent<StructureID>()->iID = 5;
    auto* b = root->AddComponent<Building>();
    b->lmBuildingSurface = pel::LayerMask::Layer(kGround);
    b->lmGroundedBreakers = pel::LayerMask::Layer(kBreaker);
    b->lmForbiddenOverlaps = pel::LayerMask::Layer(kForbidden);
    b->lmDeleteOnPlacement = pel::LayerMask::Layer(kDeco);
    auto* variation = pel::GameObject::Create("Variation", root->transform());
    auto* body = pel::GameObject::Create("Body", variation->transform());
    body->layer = kForbidden;  // its own colliders sit on the forbidden layer too
    auto* box = body->AddComponent<pel::BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    for (float x : {-0.4f, 0.4f})
      for (float z : {-0.4f, 0.4f}) {
        auto* probe = pel::GameObject::Create("Probe", variation->transform());
        // Offsets of 0.4 keep the probes within the box's half width of 0.5, and a height of 0.02
        // leaves the ground a short way below each probe when the building rests on it.
        probe->transform()->SetLocalPosition({x, 0.02f, z});
        probe->AddComponent<GroundedChecker>();
      }
    // Runs last, once the body and probes exist: it lifts the variation's contents to the root and
    // lists their colliders as the building's own.
    b->SelectVariation(0);
    return b;
  }
};

TEST_F(PlacementTest, OwnCollidersNeverInvalidateAnotherBuildingsDo) {
  Slab(0, kGround);
  Building* b = MakeBuilding();
  // The body is itself on a forbidden layer, so a true verdict here already shows that the
  // building's own box is left out of the overlap test.
  EXPECT_TRUE(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)));
  auto* other = pel::GameObject::Create("Other");
  // The sphere reaches from x = 0.45 to 1.35 and the box ends at 0.5, an overlap of 0.05. Only the
  // layer changes between the next two verdicts; the later move to x = 2 puts the near side at
  // 1.55, clear of the box.
  other->transform()->SetPosition({0.9f, 0.5f, 0});
  other->layer = kDeco;  // touching, but not on a forbidden layer
  other->AddComponent<pel::SphereCollider>()->SetRadius(0.45f);
  EXPECT_TRUE(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)));
  other->layer = kForbidden;
  EXPECT_FALSE(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)));
  other->transform()->SetPosition({2, 0.5f, 0});
  EXPECT_TRUE(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)));
}

TEST_F(PlacementTest, OneProbeOverAGapMakesTheSpotInvalid) {
  auto* left = Slab(0, kGround);
  left->GetComponent<pel::BoxCollider>()->SetCenter({-20.3f, -0.5f, 0});  // ground ends at x = 0.3
  // The slab's right edge lies at -20.3 + 20 = -0.3. From x = -1 the probes stand at -1.4 and
  // -0.6, both over ground; from x = 0 the pair at -0.4 still does and the pair at 0.4 does not,
  // which is enough to refuse the spot.
  Building* b = MakeBuilding({-1, 0, 0});
  EXPECT_TRUE(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)));
  b->transform()->SetPosition({0, 0, 0});  // the probes at x = 0.4 hang over the edge
  EXPECT_FALSE(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)));
}

TEST_F(PlacementTest, SteepGroundSkipsTheProbesOnlyBetweenTheBounds) {
  struct Case {
    float tilt;
    bool skip;
  };
  // The tilts bracket both bounds: skipping starts between 17 and 20 degrees and ends between 70
  // and 75. The box may cut into the tilted slab, because the ground layer is not in the forbidden
  // mask.
  for (const Case c : {Case{10, false}, Case{17, false}, Case{20, true}, Case{45, true}, Case{70, true},
                       Case{75, false}, Case{85, false}}) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.tilt);
    pel::Engine::Reset();
    Slab(0, kGround, c.tilt);
    Building* b = MakeBuilding({0, 3, 0});
    b->transform()->SetPosition({0, 0, 0});
    for (auto* probe : b->GetComponentsInChildren<GroundedChecker>())
      probe->transform()->SetLocalPosition({0, 5, 0});  // probes in the air always fail
    b->bAlwaysAllowPlacementOnSteepSurfaces = true;
    // With the probes failing, a true verdict can only come from skipping them.
    EXPECT_EQ(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)), c.skip);
    EXPECT_EQ(b->bSkipGroundedCheck, c.skip);
    // The field holds a cosine, not degrees, so it falls as the ground gets steeper: 20 degrees
    // gives 0.940 and 70 gives 0.342.
    EXPECT_NEAR(b->fGroundAngle, std::cos(c.tilt * pel::kDeg2Rad), 1e-4);
    b->bAlwaysAllowPlacementOnSteepSurfaces = false;
    EXPECT_FALSE(b->BCheckBuildSpot(pel::LayerMask::Layer(kGround)));
    // The skip flag is worked out again by each check; a true left from the call above must not
    // outlive the option being turned off.
    EXPECT_FALSE(b->bSkipGroundedCheck);
  }
}

class PlacingTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    slm = pel::GameObject::Create("SaveLoad")->AddComponent<SaveLoadManager>();
    gm = pel::GameObject::Create("Game")->AddComponent<LocalGameManager>();
    gm->liIGetNewBuildingsAtScore = {0, 20};
    controller = pel::GameObject::Create("Controller")->AddComponent<UiBuildingButtonManager>();
    coins = pel::GameObject::Create("Coins")->AddComponent<CoinManager>();
    // Gives the managers a frame of their own before a test sets their fields.
    Step();
  }
  /// Small objects on a grid, one unit apart, each a tiny sphere on the deco layer.
  std::vector<pel::GameObject*> Field(int half) {
    std::vector<pel::GameObject*> out;
    // Makes (2 * half + 1) squared objects, so Field(3) gives 49 and Field(2) gives 25. Each
    // sphere spans y 0 to 0.2, within the height of a building's box at y = 0.
    for (int x = -half; x <= half; ++x)
      for (int z = -half; z <= half; ++z) {
        auto* deco = pel::GameObject::Create("Deco");
        deco->layer = kDeco;
        deco->transform()->SetPosition({static_cast<float>(x), 0.1f, static_cast<float>(z)});
        deco->AddComponent<pel::SphereCollider>()->SetRadius(0.1f);
        out.push_back(deco);
      }
    return out;
  }
  /// A preview: its structure id stays off until placed.
  Building* Preview(pel::Vector3 at) {
    Building* b = MakeBuilding(at);
    // MakeBuilding alone leaves the building in the register, as the demolition test asserts; with
    // the id disabled it is absent until Place.
    b->GetComponent<StructureID>()->SetEnabled(false);
    return b;
  }
  static bool Registered(const Building* b) {
    for (const auto& go : SaveLoadManager::liGoStructIDRegister)
      if (go.get() == b->gameObject()) return true;
    return false;
  }

  // These point at components living in the scene and are good only until the engine is reset. A
  // test that resets between cases would have to run SetUp again.
  SaveLoadManager* slm = nullptr;
  LocalGameManager* gm = nullptr;
  UiBuildingButtonManager* controller = nullptr;
  CoinManager* coins = nullptr;
};

TEST_F(PlacingTest, PlaceTakesTheSnapshotRegistersBooksAndSchedulesTheBake) {
  pel::Ref<pel::GameObject> earlier = pel::GameObject::Create("HiddenByTheLastPlacing");
  earlier->SetActive(false);
  // Stands in for what an earlier placing hid. Place must drop this list for good before it keeps
  // its own, which the last check of the test confirms.
  slm->liGoDisabledObjectsOnLasPlacementForUndo = {earlier};
  auto fx = pel::GameObject::CreateDetached("Puff");
  Building* b = Preview({3, 0, 4});
  b->transform()->SetRotation(pel::Euler(0, 30, 0));
  b->goPlacementFx = fx;
  b->iID = 5;
  auto* roof = pel::GameObject::Create("Roof", b->transform());
  roof->AddComponent<BuildingLayerOnPlacementChanger>()->iTargetLayer = 20;
  auto* tile = pel::GameObject::Create("Tile", roof->transform());
  tile->layer = 3;
  gm->iUnlockedBoosterPacks = 4;
  gm->liIPlusBuildingButtonsIncludingBuildingCounts = {2, 3};
  gm->iRequiredScoreForNextPack = 45;
  gm->iRequiredScoreForLastPack = 30;
  coins->iCoinsInTransitionBalance = 6;
  // A negative preview shows how the sign is booked: the building's score and iHighscore both
  // become -7, not held at 0, while iTotalNegativePoints takes the amount, 7.
  controller->iScorePreview = -7;
  ASSERT_FALSE(Registered(b));

  b->Place();
  EXPECT_EQ(slm->buildingLastBuiltForUndo.get(), b);
  EXPECT_EQ(slm->iBusyCoinsBeforePlacingLastBuildingForUndo, 6);
  EXPECT_EQ(slm->iUnlockedBoosterPacksBeforePlacingLastBuildingForUndo, 4);
  EXPECT_EQ(slm->iAvailablePlusesBeforePlacingLastBuildingForUndo, 2);
  EXPECT_EQ(slm->iScoreGoalBeforePlacingLastBuildingForUndo, 45);
  EXPECT_EQ(slm->iScoreBaseBeforePlacingLastBuildingForUndo, 30);
  EXPECT_TRUE(Registered(b));
  EXPECT_EQ(roof->layer, 20);
  EXPECT_EQ(tile->layer, 3);  // children keep theirs
  const Stats& s = StatsManager::statsMatch;
  EXPECT_EQ(b->iScore, -7);
  EXPECT_EQ(s.iBuildingsBuilt, 1);
  EXPECT_EQ(s.iTotalBuildingsBuilt, 1);
  EXPECT_EQ(s.iHighscore, -7);
  EXPECT_EQ(s.iTotalNegativePoints, 7);
  EXPECT_EQ(s.liIPlacedBuildings, std::vector<int>({5}));
  EXPECT_EQ(s.liIScorePerBuilding, std::vector<int>({-7}));
  EXPECT_TRUE(DemolitionController::bBuildingWasJustCreatedAndShouldNotBeRemoved);
  EXPECT_TRUE(b->bPlaced);
  pel::GameObject* puff = nullptr;
  // Matched by prefix, so a suffix on the spawned copy's name does not matter.
  for (auto* root : pel::SceneManager::GetActiveScene()->roots())
    if (root->name.rfind("Puff", 0) == 0) puff = root;
  ASSERT_NE(puff, nullptr);
  EXPECT_NEAR(glm::distance(puff->transform()->position(), pel::Vector3(3, 0, 4)), 0.0f, 1e-5);
  // The effect takes the building's position but not its 30 degree turn, which would give w = cos
  // 15 = 0.966. The absolute value is needed because a quaternion and its negative are the same
  // rotation.
  EXPECT_NEAR(std::abs(puff->transform()->rotation().w), 1.0f, 1e-6);

  // The bake follows half a second of scaled time later.
  EXPECT_TRUE(b->IsInvoking("BakeColors"));
  // At half speed 40 frames are 0.67 s of real time but 0.33 s of scaled time, so a bake timed by
  // the real clock would already have run. The 30 frames after that bring the scaled time to 0.58
  // s, past the half second.
  pel::Time::timeScale = 0.5f;
  Step(40);  // 0.33 s of scaled time
  EXPECT_TRUE(b->IsInvoking("BakeColors"));
  Step(30);
  EXPECT_FALSE(b->IsInvoking("BakeColors"));
  EXPECT_FALSE(earlier);  // the previous placing's hidden objects are gone for good
}

TEST_F(PlacingTest, SandboxPlacingBooksNoStatistics) {
  gm->eGameMode = LocalGameManager::EGameMode::Sandbox;
  controller->iScorePreview = 12;
  Building* b = Preview({0, 0, 0});
  // Differs from the preview's 12, so a score overwritten in sandbox mode would show. Registration
  // is still expected, as it does not depend on the statistics.
  b->iScore = 3;
  b->Place();
  EXPECT_EQ(b->iScore, 3);
  EXPECT_EQ(StatsManager::statsMatch.iBuildingsBuilt, 0);
  EXPECT_TRUE(StatsManager::statsMatch.liIPlacedBuildings.empty());
  EXPECT_TRUE(Registered(b));
}

TEST_F(PlacingTest, APreviewHidesExactlyWhatItCovers) {
  std::vector<pel::GameObject*> field = Field(3);
  Building* b = Preview({0, 0, 0});
  auto covered = [&](pel::Vector3 at) {
    std::vector<pel::GameObject*> out;
    for (auto* d : field) {
      pel::Vector3 p = d->transform()->position();
      // 0.6 is the box's half width 0.5 plus the sphere radius 0.1. The square test would claim
      // too much near a box corner, but none of the spots below puts a deco object there.
      if (std::abs(p.x - at.x) <= 0.6f && std::abs(p.z - at.z) <= 0.6f) out.push_back(d);
    }
    return out;
  };
  // The four spots cover 1, 2, 2 and 0 objects. The same building moves between them, so each call
  // must also bring back what the spot before had hidden; the last spot, off the field, brings
  // back everything.
  for (pel::Vector3 at : {pel::Vector3{0, 0, 0}, pel::Vector3{0.5f, 0, 0}, pel::Vector3{2, 0, 1.5f},
                          pel::Vector3{10, 0, 10}}) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.z);
    b->transform()->SetPosition(at);
    b->DisableCollidingDecoObjects();
    std::vector<pel::GameObject*> expected = covered(at);
    for (auto* d : field) {
      bool hidden = std::find(expected.begin(), expected.end(), d) != expected.end();
      EXPECT_EQ(d->activeSelf(), !hidden);
    }
    EXPECT_EQ(b->liDisabledOverlapGameObjects.size(), expected.size());
    EXPECT_TRUE(b->liOverlappingCollidersToDelete.empty());
  }
  b->transform()->SetPosition({0, 0, 0});
  b->DisableCollidingDecoObjects();
  b->ReEnableDisabledOverlapGameObjects();  // a dropped preview gives everything back
  for (auto* d : field) EXPECT_TRUE(d->activeSelf());
}

TEST_F(PlacingTest, PlacingBDestroysWhatAHidAndKeepsItsOwnHidden) {
  std::vector<pel::GameObject*> field = Field(3);
  Building* a = Preview({-2, 0, 0});
  a->DisableCollidingDecoObjects();
  // A copy of the references, so the test can follow the objects whatever Place does with the
  // building's own list.
  std::vector<pel::Ref<pel::GameObject>> hiddenByA = a->liDisabledOverlapGameObjects;
  ASSERT_FALSE(hiddenByA.empty());
  a->Place();
  Step();
  for (const auto& h : hiddenByA) ASSERT_TRUE(h) << "kept for undo until the next placing";

  Building* b = Preview({2, 0, 0});
  b->DisableCollidingDecoObjects();
  std::vector<pel::Ref<pel::GameObject>> hiddenByB = b->liDisabledOverlapGameObjects;
  b->Place();
  Step();
  for (const auto& h : hiddenByA) EXPECT_FALSE(h);
  for (const auto& h : hiddenByB) {
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->activeSelf());
  }
  // The undo list is replaced, not added to: it holds what B hid and nothing of A's.
  EXPECT_EQ(slm->liGoDisabledObjectsOnLasPlacementForUndo.size(), hiddenByB.size());
}

TEST_F(PlacingTest, PlaceQuickDestroysCoveredObjectsAtOnce) {
  std::vector<pel::GameObject*> field = Field(2);
  // References turn false once their object is destroyed, where the raw pointers in field would
  // dangle.
  std::vector<pel::Ref<pel::GameObject>> refs(field.begin(), field.end());
  Building* b = MakeBuilding({0.5f, 0, 0.5f});
  b->PlaceQuick();
  EXPECT_TRUE(b->bPlaced);
  EXPECT_TRUE(b->liDisabledOverlapGameObjects.empty());
  Step();
  int gone = 0;
  for (const auto& r : refs) gone += r ? 0 : 1;
  // From (0.5, 0.5) the box corners fall exactly on the grid points (0, 0), (1, 0), (0, 1) and (1,
  // 1); the other 21 objects are out of reach.
  EXPECT_EQ(gone, 4);  // the four under the building's corners
  EXPECT_EQ(StatsManager::statsMatch.iBuildingsBuilt, 0);
}

TEST_F(PlacingTest, DemolishRemovesTheBuildingFromTheRegister) {
  Building* b = MakeBuilding({0, 0, 0});
  auto fx = pel::GameObject::CreateDetached("Dust");
  b->goDemolishFx = fx;
  pel::Ref<Building> ref = b;
  ASSERT_TRUE(Registered(b));
  b->Demolish(true);
  Step();
  EXPECT_FALSE(ref);
  // The two registers have to shrink together, and no entry may be left pointing at the destroyed
  // building.
  EXPECT_EQ(SaveLoadManager::liGoStructIDRegister.size(), SaveLoadManager::liStructIDRegister.size());
  for (const auto& go : SaveLoadManager::liGoStructIDRegister) EXPECT_TRUE(go);
  bool dust = false;
  for (auto* root : pel::SceneManager::GetActiveScene()->roots()) dust |= root->name.rfind("Dust", 0) == 0;
  EXPECT_TRUE(dust);
}

}  // namespace

namespace {

TEST_F(PlacingTest, MaterialFollowsThePreviewsVerdictEveryFrame) {
  auto* part = pel::GameObject::Create("Glass");
  auto* renderer = part->AddComponent<pel::MeshRenderer>();
  auto* switcher = part->AddComponent<PlacableMaterialSwitcher>();
  switcher->matPlacable = std::make_shared<pel::Material>();
  switcher->matNotPlacable = std::make_shared<pel::Material>();
  controller->bBuildingPlacable = true;
  // The switcher follows the controller's flag only as frames run, so a Step is needed after each
  // change. Both materials are default ones and are told apart by identity alone.
  Step();
  EXPECT_EQ(renderer->sharedMaterial(), switcher->matPlacable);
  controller->bBuildingPlacable = false;
  Step();
  EXPECT_EQ(renderer->sharedMaterial(), switcher->matNotPlacable);
}

}  // namespace
