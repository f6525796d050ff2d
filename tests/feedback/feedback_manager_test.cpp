// Placement feedback on the game scene through injected input: dealt buildings land at 85 % of their
// flight, the labels carry the previewed and contributed scores with their signs, the squash ends at
// the building's own scale and the range spheres follow the building's range.
#include <glm/geometric.hpp>

#include "islands/terrain_generator.h"
#include "placement/ui_building_choice.h"
#include "placement/ui_building_choice_button.h"
#include "placement/ui_contributor_score_preview.h"
#include "platform/anim/particle_system.h"
#include "platform/content/instantiate.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

// Two fixtures share these tests. FlightTest loads the scene by itself and follows each dealt
// building from its spawn event to its credit and the end of its image, while FeedbackTest starts
// from the ready game scene and drives previews and placements. The expected values come from the
// controller's preview data and the feedback manager's own settings, so the checks follow those
// settings when they are tuned. Coins, flights and the bar have to settle wherever a later step
// reads a score or clicks a button.
const Vector3 kHouseSpot{-1.5f, 0.6f, 0.0f};
const Vector3 kMansionSpot{1.5f, 0.6f, 0.0f};
const Vector3 kFountainSpot{0.0f, 0.6f, -1.5f};

// Sums over the kinds, so one landing raises the total by one whichever building it was.
int InventoryTotal(LocalGameManager* gm) {
  int n = 0;
  for (const auto& [kind, count] : gm->DicBuildingInventory()) n += count;
  return n;
}

class FeedbackTest : public GameScene {
 protected:
  void Select(const std::string& kind) {
    UiBuildingButton* button = ButtonOf(kind);
    ASSERT_NE(button, nullptr) << kind;
    if (controller->GoSelectedButton() != button) ClickAt(ScreenOfUi(button->gameObject()));
    ASSERT_EQ(controller->GoSelectedButton(), button);
  }
  void Give(GameObject* kind, int n) {
    gm->AddBuildingToInventory(kind, n);
    Step(2);  // the new button starts and shows
    // The button has to stop moving before Select takes its screen position for a click.
    SettleBar();
  }
  void Give(const std::string& file, int n) {
    auto t = AssetDatabase::Main().LoadTemplate("prefabs/buildings/" + file);
    ASSERT_TRUE(t) << t.error();
    Give(t.value(), n);
  }
  void Place(const std::string& kind, const Vector3& spot) {
    Select(kind);
    Tap(spot);
    // Fatal, so an invalid spot leaves the helper before anything is built; the calling test
    // itself carries on.
    ASSERT_TRUE(controller->BBuildingPlacable()) << kind;
    ClickBuild();
  }
  /// A house and a mansion, settled, around the fountain's spot.
  void Neighbours() {
    Place("House", kHouseSpot);
    Give("mansion", 1);
    Place("Mansion", kMansionSpot);
    SettleCoins();
  }
  // The list also holds hidden labels. Only the active ones are returned, in list order, which
  // lets the label test pair them with the contributors by index.
  std::vector<UIContributorScorePreview*> ShownContributorLabels() const {
    std::vector<UIContributorScorePreview*> shown;
    for (const auto& label : feedback->liContributorUIs)
      if (label && label->gameObject()->activeInHierarchy()) shown.push_back(label.get());
    return shown;
  }
  bool OverallShown() const { return feedback->tOverallScore->gameObject()->activeInHierarchy(); }
  int SpheresShown() const {
    int n = 0;
    // Each active sphere adds 1 and each hidden one 0.
    for (const auto& s : feedback->liGoRangeSphere) n += s->activeInHierarchy();
    return n;
  }
  // Turns a canvas position into pixels and drops the depth, so it can be compared with projected
  // world positions.
  static Vector2 ScreenOfCanvasPoint(const Vector3& p) {
    const Vector3 s = UICameraSpaceHelper::CanvasPointToScreenPoint(p);
    return {s.x, s.y};
  }
};

// ---------------------------------------------------------------- flights into the bar

class FlightTest : public World {};

TEST_F(FlightTest, DealtBuildingsReachTheInventoryWhenTheirFlightIs85PercentDone) {
  // Set before the scene loads, so the pixel distances measured later refer to a known screen
  // size.
  InputInjector::SetScreenSize(1280, 720);
  auto roots = AssetDatabase::Main().LoadScene("scenes/game");
  ASSERT_TRUE(roots) << roots.error();
  FeedbackManager* feedback = FeedbackManager::singleton.get();
  LocalGameManager* gm = LocalGameManager::singleton.get();
  ASSERT_TRUE(feedback && gm);
  Step();
  // The game starts on the menu once the start-up load has made the island.
  for (int i = 0; i < 5000 && SaveLoadManager::bInLoadTransition; ++i) Step();
  // The wait above also ends at its cap; this tells a finished load from one that ran out of
  // frames.
  ASSERT_FALSE(SaveLoadManager::bInLoadTransition);
  gm->StartRound();  // what the menu's play button does: the bar shows
  Transform* images = feedback->transButtonsParent.get();
  ASSERT_NE(images, nullptr);

  // The life of one flight in frame numbers, where -1 means not reached yet. The image is held by
  // a Ref, which reads as empty once the object is destroyed; that is how the end of the flight is
  // noticed. Distances are in screen pixels.
  struct Flight {
    int spawned = -1, credited = -1, gone = -1;
    Ref<GameObject> image;
    float startDistance = 0, distanceAtCredit = 0;
    Ref<GameObject> target;
  };
  std::vector<Flight> flights;
  int frame = 0;
  // Only the frame is noted here; capture fills in the image, the target and the start distance
  // after the step.
  FeedbackManager::eventOnBuildingButtonSpawn.Add([&] {
    Flight f;
    f.spawned = frame;
    flights.push_back(f);
  });

  // Start: the first pack is dealt; every slot is there at once, empty, before anything lands.
  int dealt = 0;
  std::vector<GameObject*> kinds;
  gm->eventAddBuilding.Add([&](GameObject* kind) {
    ++dealt;
    // Kept in deal order. Flights start in the same order, so kinds[i] belongs to flights[i].
    kinds.push_back(kind);
  });
  // The starter pack waits behind the plus button; its village is chosen.
  Step(3);
  EXPECT_EQ(dealt, 0) << "nothing is dealt before the pack is opened";
  gm->OpenBuildingChoice();
  UIBuildingChoice* choice = UIBuildingChoice::singleton.get();
  ASSERT_NE(choice, nullptr);
  for (int i = 0; i < 120 && choice->liCurrentButtons.empty(); ++i) Step();
  ASSERT_FALSE(choice->liCurrentButtons.empty());
  choice->liCurrentButtons.front()->GetComponent<UIBuildingChoiceButton>()->Press();
  // Counts with the shared frame variable, so a flight that starts in these steps gets frame 0, 1
  // or 2 and the main loop can go on at 3.
  for (frame = 0; frame < 3; ++frame) Step();
  ASSERT_GE(dealt, 3) << "the starter pack";
  EXPECT_EQ(feedback->IButtonsInTransition(), dealt);
  EXPECT_EQ(static_cast<int>(feedback->liGoResorcesInTransition.size()), dealt);
  EXPECT_EQ(InventoryTotal(gm), 0) << "nothing is credited when it is dealt";
  // One slot for each kind in the pack, not one for each building dealt.
  ASSERT_EQ(UiBuildingButtonManager::singleton->liBuildingButtonsExisting.size(), 2u);
  for (const auto& b : UiBuildingButtonManager::singleton->liBuildingButtonsExisting) {
    EXPECT_TRUE(b->bPrewarm);
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "an empty slot waits for the building";
    EXPECT_FALSE(b->goImageParent->activeSelf()) << "in its empty look";
  }

  auto screenDistance = [](const GameObject* a, const GameObject* b) {
    const Vector3 pa = UICameraSpaceHelper::CanvasPointToScreenPoint(a->transform()->position());
    const Vector3 pb = UICameraSpaceHelper::CanvasPointToScreenPoint(b->transform()->position());
    return glm::length(Vector2(pa.x - pb.x, pa.y - pb.y));
  };
  // Called after a step with the number of flights there were before it. If one was added, its
  // image is the newest child of the images' parent and its target is the button of the kind dealt
  // at that index. Two starts in one step would make that pairing ambiguous, hence the assertion.
  auto capture = [&](size_t before) {
    if (flights.size() == before) return;
    ASSERT_EQ(flights.size(), before + 1) << "one flight starts at a time";
    Flight& f = flights.back();
    ASSERT_GT(images->childCount(), 0);
    f.image = images->GetChild(images->childCount() - 1)->gameObject();
    f.target = gm->GetButton(kinds[before]);
    f.startDistance = screenDistance(f.image.get(), f.target.get());
  };
  ASSERT_LE(flights.size(), 1u);
  // The first flight may have begun during the three steps above; with none started yet this
  // returns at once.
  capture(0);
  int credited = 0;
  // An image outlives the credit of its building, so waiting for the transition count alone would
  // stop before the last flight's end was recorded.
  for (frame = 3; frame < 900 && (feedback->IButtonsInTransition() > 0 || images->childCount() > 0); ++frame) {
    const size_t before = flights.size();
    Step();
    capture(before);
    const int total = InventoryTotal(gm);
    if (total > credited) {
      ASSERT_EQ(total, credited + 1) << "one building lands at a time";
      ASSERT_LT(static_cast<size_t>(credited), flights.size());
      // Buildings land in the order they took off: when the total goes from 0 to 1, flights[0] is
      // the one credited.
      Flight& f = flights[credited];
      f.credited = frame;
      ASSERT_TRUE(f.image) << "the image is still flying when its building lands";
      f.distanceAtCredit = screenDistance(f.image.get(), f.target.get());
      ++credited;
      // A dealt building is either in transition or in the inventory, so both transition counts
      // drop with the landing.
      EXPECT_EQ(feedback->IButtonsInTransition(), dealt - credited);
      EXPECT_EQ(static_cast<int>(feedback->liGoResorcesInTransition.size()), dealt - credited);
    }
    for (Flight& f : flights)
      if (f.gone < 0 && !f.image) f.gone = frame;
  }

  const float dt = Time::fixedStep;
  const float T = feedback->fButtonAnimationTime;
  // Times are rounded up to whole frames. With an activation point of 0.85, a flight of 50.5 steps
  // would land after ceil(42.925) = 43 frames and end after 51.
  const int landing = static_cast<int>(std::ceil(feedback->buttonActivationPoint * T / dt));
  const int whole = static_cast<int>(std::ceil(T / dt));
  ASSERT_EQ(static_cast<int>(flights.size()), dealt);
  EXPECT_EQ(credited, dealt);
  for (size_t i = 0; i < flights.size(); ++i) {
    const Flight& f = flights[i];
    SCOPED_TRACE("flight " + std::to_string(i));
    EXPECT_NEAR(f.credited - f.spawned, landing, 1) << "lands at 85 % of the flight";
    EXPECT_NEAR(f.gone - f.spawned, whole, 2) << "the image lives for the whole flight";
    // The two checks above have tolerances; this one makes sure that credit and end stay clearly
    // apart.
    EXPECT_GT(f.gone - f.credited, 4) << "not at the end";
    EXPECT_GT(f.startDistance, 100) << "it starts away from its button";
    // A flight that starts 400 pixels away must be within 100 when it lands, which leaves some
    // room for easing.
    EXPECT_LT(f.distanceAtCredit, f.startDistance * 0.25f) << "and has almost arrived when it lands";
    if (i > 0) {
      const int gap = f.spawned - flights[i - 1].spawned;
      // The interval is rounded up to whole frames, with one more frame before the next flight
      // starts.
      EXPECT_NEAR(gap, std::ceil(feedback->fButtonSpawnIntervall / dt) + 1, 1) << "one flight per interval";
    }
  }
  for (const auto& b : UiBuildingButtonManager::singleton->liBuildingButtonsExisting) {
    EXPECT_FALSE(b->bPrewarm);
    EXPECT_TRUE(b->goImageParent->activeSelf()) << "the landed building shows on its button";
  }
}

TEST_F(FlightTest, ASecondManagerRemovesItselfAndCountsNothing) {
  GameObject* managers = GameObject::Create("Managers");
  // Has to exist before the feedback managers start, because they listen to its event.
  LocalGameManager* gm = managers->AddComponent<LocalGameManager>();
  FeedbackManager* first = GameObject::Create("Feedback")->AddComponent<FeedbackManager>();
  // Held by a Ref so that its own destruction can be seen after the step.
  Ref<FeedbackManager> second = GameObject::Create("Feedback 2")->AddComponent<FeedbackManager>();
  Step();
  EXPECT_EQ(FeedbackManager::singleton.get(), first);
  EXPECT_FALSE(second) << "the second one destroyed itself";
  auto house = AssetDatabase::Main().LoadTemplate("prefabs/buildings/house");
  ASSERT_TRUE(house);
  // Raises the deal event directly, so the count depends on the listeners alone and no pack is
  // needed.
  gm->eventAddBuilding.Invoke(house.value());
  EXPECT_EQ(first->IButtonsInTransition(), 1) << "one manager counts the dealt building, once";
  // The removed manager must leave no handler behind on the event.
  EXPECT_EQ(gm->eventAddBuilding.Count(), 1u);
}

// ---------------------------------------------------------------- labels

TEST_F(FeedbackTest, LabelsShowThePreviewedAndContributedScoresWithTheirSigns) {
  Neighbours();
  // The first is placed as the rival; the second is only previewed in the cases, so trying one
  // case doesn't change the score of the next.
  Give("lumberjack", 2);
  const Vector3 loneSpot{-1.0f, 0.6f, -2.0f};
  Place("Lumberjack", loneSpot);
  SettleCoins();

  struct Case {
    const char* kind;
    Vector3 spot;
    int score;
    const char* overall;
    std::vector<std::string> contributors;  // sorted
  };
  // The overall number includes the building's own score, the contributor labels don't: the
  // fountain's 4 + 1 + 2 gives "+7" over labels "1" and "2". For the last lumberjack 1 + 1 + 1 - 3
  // makes 0.
  const std::vector<Case> cases = {
      {"Fountain", kFountainSpot, 7, "+7", {"1", "2"}},
      {"Lumberjack", loneSpot + Vector3(1.6f, 0, 0), -3, "-3", {"-3"}},
      {"Lumberjack", Vector3(-3.0f, 0.6f, 2.0f), 0, "+0", {"-3", "1", "1", "1"}},  // three trees and a rival
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " previewed at " + c.overall);
    Select(c.kind);
    Tap(c.spot);
    ASSERT_TRUE(controller->BBuildingPlacable());
    ASSERT_EQ(controller->IScorePreview(), c.score);

    ASSERT_TRUE(OverallShown());
    UIContributorScorePreview* overall = feedback->tOverallScore.get();
    EXPECT_EQ(overall->Text(), c.overall);
    // Zero counts as positive, so the last case expects "+0" in the positive colours.
    const bool negative = c.score < 0;
    EXPECT_EQ(overall->Color(), negative ? feedback->colOverallNegative : feedback->colOverallPositive);
    EXPECT_EQ(overall->OutlineColor(), negative ? feedback->colOutlineOverallNegative : feedback->colOutlineOverallPositive);
    // The offset is added in pixels after the projection, so the label keeps the same distance on
    // screen however far away the building is.
    const Vector2 over = Screen(Preview()->transform()->position()) +
                         Vector2(feedback->v3OverallScoreOffset.x, feedback->v3OverallScoreOffset.y);
    EXPECT_LT(glm::length(ScreenOfCanvasPoint(overall->transform()->position()) - over), 1.0f) << "over the building";

    const std::vector<UIContributorScorePreview*> shown = ShownContributorLabels();
    const auto& contributors = controller->LiScoreContributorsPreview();
    ASSERT_EQ(shown.size(), contributors.size());
    std::vector<std::string> texts;
    for (size_t k = 0; k < shown.size(); ++k) {
      // Labels follow the contributors' order; each sits over its own neighbour.
      const ScoreContributorData& who = contributors[k];
      texts.push_back(shown[k]->Text());
      const bool rival = who.iScoreContribution < 0;
      // A negative contribution brings its own minus sign; a positive one gets no plus, unlike the
      // overall number.
      EXPECT_EQ(shown[k]->Text(), std::to_string(who.iScoreContribution));
      EXPECT_EQ(shown[k]->Color(), rival ? feedback->colContributorNegative : feedback->colContributorPositive);
      EXPECT_EQ(shown[k]->OutlineColor(),
                rival ? feedback->colOutlineContributorNegative : feedback->colOutlineContributorPositive);
      const Vector2 at = Screen(who.trans->position()) +
                         Vector2(feedback->v3ContributorOffset.x, feedback->v3ContributorOffset.y);
      EXPECT_LT(glm::length(ScreenOfCanvasPoint(shown[k]->transform()->position()) - at), 1.0f);
    }
    // Sorted as text, where "-3" comes before "1", so the expected lists needn't know the order in
    // which contributors are found.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, c.contributors);
  }

  // An invalid spot hides the numbers; no preview, none.
  Select("Fountain");
  Tap(kHouseSpot);
  ASSERT_FALSE(controller->BBuildingPlacable());
  EXPECT_FALSE(OverallShown());
  EXPECT_TRUE(ShownContributorLabels().empty());
  EXPECT_EQ(SpheresShown(), 0);
  Select("Lumberjack");
  Tap(cases.back().spot);
  // The numbers must be up again here, or their absence after the build would prove nothing.
  ASSERT_TRUE(OverallShown());
  ClickBuild();
  EXPECT_FALSE(OverallShown()) << "placed: the next preview waits for the pointer to move";
  EXPECT_TRUE(ShownContributorLabels().empty());
  EXPECT_EQ(SpheresShown(), 0);
}

TEST_F(FeedbackTest, SandboxPreviewsShowNoSpheresAndNoNumbers) {
  Place("House", kHouseSpot);
  SettleCoins();
  gm->SetGameMode(LocalGameManager::EGameMode::Sandbox);
  Select("House");
  Tap(kHouseSpot + Vector3(1.5f, 0, 0));
  ASSERT_TRUE(controller->BBuildingPreviewIsShown());
  // The neighbour is still found in sandbox mode, so the missing labels come from the mode and not
  // from an empty list.
  ASSERT_EQ(controller->LiScoreContributorsPreview().size(), 1u);
  EXPECT_FALSE(OverallShown());
  EXPECT_TRUE(ShownContributorLabels().empty());
  EXPECT_EQ(SpheresShown(), 0);
}

// ---------------------------------------------------------------- range spheres

TEST_F(FeedbackTest, RangeSpheresStandAtTheRangeCentresScaledToTheRange) {
  Select("House");
  Tap(kHouseSpot);
  Building* house = Preview();
  ASSERT_TRUE(house && controller->BBuildingPlacable());
  ASSERT_GE(feedback->liGoRangeSphere.size(), 2u);
  GameObject* first = feedback->liGoRangeSphere[0].get();
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_FALSE(feedback->liGoRangeSphere[1]->activeInHierarchy()) << "one centre, one sphere";
  EXPECT_LT(glm::length(first->transform()->position() - house->transform()->position()), 1e-4f);
  // Checks the world scale, so a scaled parent would show up as a wrong radius.
  EXPECT_EQ(first->transform()->lossyScale(), Vector3(house->fRange)) << "a unit sphere scaled to the radius";

  // On a snow island the range shrinks, and so does the sphere.
  TerrainGenerator::singleton->bSnow = true;
  // The sphere follows the flag only once a frame has run.
  Step();
  EXPECT_FLOAT_EQ(first->transform()->lossyScale().x, house->fRange * house->fRangeInSnowMultiplyer);
  // Back to the plain range before the second part, which looks at positions only.
  TerrainGenerator::singleton->bSnow = false;

  // Two centres on a turned building: each sphere at its own centre, turned with the building.
  house->liV3RangeOffset = {Vector3(1, 0, 0), Vector3(0, 0, -2)};
  PressKey(KeyCode::Period);
  PressKey(KeyCode::Period);
  const float yaw = house->transform()->eulerAngles().y;
  // With no turn, a sphere placed at the unrotated offset would pass as well.
  ASSERT_GT(std::abs(yaw), 1.0f) << "the preview turned";
  // An invalid spot hides the spheres, so the turned house must still fit where it stands.
  ASSERT_TRUE(controller->BBuildingPlacable());
  for (int i = 0; i < 2; ++i) {
    GameObject* sphere = feedback->liGoRangeSphere[i].get();
    ASSERT_TRUE(sphere->activeInHierarchy()) << i;
    // The offset is turned by the building's rotation first and then added to its position.
    const Vector3 expected = house->transform()->position() + house->transform()->rotation() * house->liV3RangeOffset[i];
    EXPECT_LT(glm::length(sphere->transform()->position() - expected), 1e-4f) << i;
  }
}

// ---------------------------------------------------------------- the squash

TEST_F(FeedbackTest, TheSquashReturnsTheBuildingToItsExactAuthoredScale) {
  // A kind authored at an uneven scale, so a squash that ends anywhere but there shows.
  auto house = AssetDatabase::Main().LoadTemplate("prefabs/buildings/house");
  ASSERT_TRUE(house);
  // The uneven scale goes on a copy, leaving the house template as it was authored.
  auto tall = InstantiateDetached(house.value());
  ASSERT_TRUE(tall);
  // Select finds the button by this name.
  tall.value()->name = "Tall House";
  const Vector3 authored{1.25f, 0.8f, 1.1f};
  tall.value()->transform()->SetLocalScale(authored);
  Give(tall.value(), 1);
  Select("Tall House");
  Tap(kHouseSpot);
  ASSERT_TRUE(controller->BBuildingPlacable());
  Ref<Transform> placed = Preview()->transform();

  // A scale no building here has, so the comparison fails if the placing event never fires.
  Vector3 atPlacing{0, 0, 0};
  // Reads the scale at the moment of the event, when the squash must not have touched it yet.
  controller->eventOnBuildingPlace.Add([&] { atPlacing = placed->localScale(); });
  ClickBuild();
  EXPECT_EQ(atPlacing, authored) << "the building is placed (and saved) at its own scale";

  // The squash time in whole frames, plus three to let it finish.
  const int frames = static_cast<int>(std::ceil(feedback->fBuildingPlaceWiggleTime / Time::fixedStep)) + 3;
  float lowest = 1e9f, highest = 0;
  bool followsCurves = true;
  for (int i = 0; i < frames; ++i) {
    const Vector3 s = placed->localScale();
    // Taken relative to the authored scale, since raw values would mislead: a height of 0.72 is
    // 0.9 of the authored 0.8.
    const float fy = s.y / authored.y, fx = s.x / authored.x, fz = s.z / authored.z;
    lowest = std::min(lowest, fy);
    highest = std::max(highest, fy);
    // The ratios agree only if x and z get the same factor; the raw widths 1.25 and 1.1 differ
    // from the start.
    followsCurves &= std::abs(fx - fz) < 1e-5f;  // width and depth share one curve
    Step();
  }
  EXPECT_LT(lowest, 0.9f) << "it squashes";
  EXPECT_GT(highest, 1.05f) << "and stretches";
  EXPECT_TRUE(followsCurves);
  // An exact comparison: a curve ending at 0.999 would leave the building slightly off for good.
  EXPECT_EQ(placed->localScale(), authored) << "exactly, not the curves' last values";
  Step(30);
  EXPECT_EQ(placed->localScale(), authored);
}

TEST_F(FeedbackTest, ABuildingDemolishedDuringItsSquashIsLeftAlone) {
  Select("House");
  Tap(kHouseSpot);
  Ref<GameObject> placed = controller->GoBuildingPreview();
  ClickBuild();
  Step(3);
  ASSERT_TRUE(placed);
  // Makes sure the squash is really under way, otherwise the destruction below would test nothing.
  ASSERT_NE(placed->transform()->localScale(), Vector3(1)) << "squashing";
  // Takes effect at once, so the next squash step already finds the building missing.
  DestroyImmediate(placed.get());
  Step(40);  // the squash runs out without touching it
  EXPECT_FALSE(placed);
}

// ---------------------------------------------------------------- level-up

TEST_F(FeedbackTest, AnEarnedPackBurstsAtTheScoreAndTheBurstClearsAway) {
  Neighbours();
  Transform* target = feedback->transLevelUpFXTarget.get();
  ASSERT_NE(target, nullptr);
  int packs = 0;
  gm->eventOnNewBoosterPack.Add([&] { ++packs; });
  Place("Fountain", kFountainSpot);  // 9 + 7 passes 15
  ParticleSystem* burst = nullptr;
  // Ends as soon as the burst appears, so its particles are counted while it is young.
  for (int i = 0; i < 300 && !burst; ++i) {
    Step();
    if (target->childCount() > 0) burst = target->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
  }
  ASSERT_EQ(packs, 1);
  ASSERT_NE(burst, nullptr) << "the level-up effect under its target";
  // Gives the new effect a frame to emit before its particles are counted.
  Step();
  EXPECT_GT(burst->particleCount(), 10);
  // A Ref, because the effect is expected to be destroyed during the steps that follow.
  Ref<GameObject> effect = burst->gameObject();
  Step(240);
  EXPECT_FALSE(effect) << "gone once its sparkles have faded";
  SettleFlights();
  EXPECT_EQ(feedback->IButtonsInTransition(), 0);
  EXPECT_GT(InventoryTotal(gm), 0) << "the new pack flew into the bar";
}

}  // namespace
}  // namespace pel::test
