// Terrain generation: the control operations, the frame budget, parking and reproducibility.
#include <gtest/gtest.h>

#include <set>

#include "colour/color_generator.h"
#include "islands/island_placement_summary.h"
#include "islands/terrain_generator.h"
#include "islands/to_debug_message.h"
#include "islands/to_execute_all_children.h"
#include "islands/to_execute_random_child.h"
#include "islands/to_execute_random_prefab.h"
#include "persistence/save_load_manager.h"
#include "platform/content/instantiate.h"
#include "platform/render/mesh.h"
#include "support/island_test_kit.h"
#include "support/world.h"

namespace pel::test {
namespace {

/// Draws from the global generator every frame in which the newest generation is parked.
class ParkedDrawer : public Component {
 public:
  // Added up over the component's whole life, so it covers every run made after the drawer was
  // created.
  int iDraws = 0;

 protected:
  void Update() override {
    TerrainGenerator* gen = TerrainGenerator::singleton.get();
    // Before the first generator exists, or after the last is gone, there is nothing to read, so
    // the frame counts no draw.
    if (gen && gen->bParked) {
      // The value is thrown away. What matters is that the shared sequence moves on while the
      // generator waits, which would change the island if the routine did not protect its own
      // state.
      Random::value();
      ++iDraws;
    }
  }
};

// Each test builds a detached recipe from the Add helpers, and Run plays a fresh copy of it, so
// one recipe can be run several times with different seeds or budgets. Marks record which
// operations ran, scatters provide placements to hash.
class TerrainGeneratorTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    GameObject* managers = GameObject::Create("Managers");
    slm = managers->AddComponent<SaveLoadManager>();
    colors = managers->AddComponent<ColorGenerator>();
    // The colour tests refer to these by position: index 1 is Dusk, index 2 is Rain.
    for (const char* n : {"Day", "Dusk", "Rain"}) {
      auto s = std::make_shared<ColorSetup>();
      s->strName = n;
      colors->colorSetups.push_back(s);
    }
    asset = MakeAssetTemplate("Pebble");
    slm->liGoIslandPlaceableIDs.push_back(asset);
  }

  /// An island template: a generator whose recipe the caller fills.
  TerrainGenerator* NewRecipe() {
    TerrainGenerator* g = MakeDetached<TerrainGenerator>("Terrain");
    g->fRadius = 10;
    return g;
  }
  // A stepMs above 0 gives each placement a cost in time, which only the frame budget test uses.
  TO_TestScatter* AddScatter(GameObject* parent, int count, float stepMs = 0) {
    TO_TestScatter* s = MakeDetached<TO_TestScatter>("Scatter", parent);
    s->iCount = count;
    s->goPrefab = asset;
    s->fStepMs = stepMs;
    return s;
  }
  TO_TestMark* AddMark(GameObject* parent, const std::string& name) { return MakeDetached<TO_TestMark>(name, parent); }

  /// Instantiates the recipe, runs it with the seed and steps until it is done.
  TerrainGenerator* Run(const TerrainGenerator* recipe, int seed, float budgetMs = 10000, int* frames = nullptr) {
    TerrainGenerator* g = Instantiate(recipe);
    g->fTimeBudgetPerFrameMs = budgetMs;
    // The Ref turns false if the generator is destroyed during its run. The loop then ends and the
    // expectation below fails, instead of a dead object being read.
    Ref<TerrainGenerator> ref = g;
    g->StartRoutine(g->TerrainGeneration(seed));
    int n = 0;
    // The cap turns a routine that never finishes into a failed expectation rather than a hanging
    // test.
    while (ref && !ref->bTerrainGenerationDone && n < 100000) {
      Step();
      ++n;
    }
    EXPECT_TRUE(ref && ref->bTerrainGenerationDone) << "generation never finished";
    Step();  // deferred destructions
    // The extra step for destructions is not part of the count, so frames holds only those the
    // generation needed.
    if (frames) *frames = n;
    return ref.get();
  }

  SaveLoadManager* slm = nullptr;
  ColorGenerator* colors = nullptr;
  GameObject* asset = nullptr;
};

TEST_F(TerrainGeneratorTest, AllChildrenRunInOrderRepeatedSkippingInactiveAndPlainChildren) {
  TerrainGenerator* recipe = NewRecipe();
  auto* all = MakeDetached<TO_ExecuteAllChildren>("All", recipe->gameObject());
  // The repeat covers the whole pass over the children, giving a, b, a, b and not a, a, b, b.
  all->iRepeat = 2;
  AddMark(all->gameObject(), "a");
  AddMark(all->gameObject(), "off")->gameObject()->SetActive(false);
  GameObject::CreateDetached("plain")->transform()->SetParent(all->transform(), false);
  AddMark(all->gameObject(), "b");
  AddMark(recipe->gameObject(), "after");
  Run(recipe, 1);
  EXPECT_EQ(TO_TestMark::liRan, (std::vector<std::string>{"a", "b", "a", "b", "after"}));
}

TEST_F(TerrainGeneratorTest, AllChildrenOfTheOverrideAndTheDestroyTarget) {
  TerrainGenerator* recipe = NewRecipe();
  GameObject* elsewhere = GameObject::CreateDetached("Elsewhere");
  elsewhere->transform()->SetParent(recipe->transform(), false);
  // Elsewhere carries no operation itself, so the recipe passes it over and x can only run through
  // the override. A single x in the result therefore shows that the override was followed and that
  // the own child was left out.
  AddMark(elsewhere, "x");
  auto* all = MakeDetached<TO_ExecuteAllChildren>("All", recipe->gameObject());
  AddMark(all->gameObject(), "own");
  all->goOverride = elsewhere;
  GameObject* doomed = GameObject::CreateDetached("Doomed");
  doomed->transform()->SetParent(recipe->transform(), false);
  all->goDestroyOnExecute = doomed;
  TerrainGenerator* g = Run(recipe, 1);
  EXPECT_EQ(TO_TestMark::liRan, std::vector<std::string>{"x"});
  // The lookup is on the copy, not the recipe: the destroy target has to point at the copy's own
  // Doomed. The last step inside Run has already carried out the destruction.
  EXPECT_EQ(g->transform()->Find("Doomed"), nullptr);
}

TEST_F(TerrainGeneratorTest, RandomChildRunsDrawnChildrenAndAnEmptyObjectFinishes) {
  TerrainGenerator* recipe = NewRecipe();
  auto* pick = MakeDetached<TO_ExecuteRandomChild>("Pick", recipe->gameObject());
  // With three equally likely children, 24 draws would miss one of them about twice in 10000
  // seeds. The seed is fixed, so the result does not vary between runs.
  pick->iRepeat = 24;
  for (const char* n : {"a", "b", "c"}) AddMark(pick->gameObject(), n);
  auto* empty = MakeDetached<TO_ExecuteRandomChild>("Empty", recipe->gameObject());
  // Three repeats over no children must neither hang nor add a mark, which the exact count of 24
  // below also confirms.
  empty->iRepeat = 3;
  Run(recipe, 5);
  const std::vector<std::string> first = TO_TestMark::liRan;
  ASSERT_EQ(first.size(), 24u);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u) << "24 draws of three reach all three";
  // The list is shared by all marks and keeps growing, so without clearing it the second run would
  // end with 48 entries.
  TO_TestMark::liRan.clear();
  Run(recipe, 5);
  EXPECT_EQ(TO_TestMark::liRan, first) << "the same seed draws the same children";
  TO_TestMark::liRan.clear();
  Run(recipe, 6);
  EXPECT_NE(TO_TestMark::liRan, first);
}

TEST_F(TerrainGeneratorTest, RandomPrefabPicksByWeight) {
  struct Case {
    std::vector<float> weights;
    int expected;  // -1: any but never a zero weight
  };
  // Weights that are all zero fall back to index 0, and an empty list gives -1. In the other cases
  // a single entry has weight, so every seed must land on it.
  for (const Case& c : std::vector<Case>{{{0, 0, 0}, 0}, {{0, 1}, 1}, {{1, 0}, 0}, {{0, 0, 2}, 2}, {{}, -1}}) {
    for (int seed = 0; seed < 20; ++seed) {
      Random::InitState(seed);
      const int got = TO_ExecuteRandomPrefab::IPickByWeight(c.weights);
      if (c.weights.empty())
        EXPECT_EQ(got, -1);
      else
        EXPECT_EQ(got, c.expected) << "seed " << seed;
    }
  }
  // Weights 1 and 3: the second about three times as often.
  int second = 0;
  Random::InitState(3);
  // Each comparison adds 0 or 1, so about 3000 of the 4000 picks are expected. The tolerance of
  // 0.03 allows 120 either way, more than four standard deviations.
  for (int i = 0; i < 4000; ++i) second += TO_ExecuteRandomPrefab::IPickByWeight({1, 3}) == 1;
  EXPECT_NEAR(second / 4000.0, 0.75, 0.03);
}

TEST_F(TerrainGeneratorTest, RandomPrefabReplacesItsChildrenRunsTheVariantAndTakesItsFacts) {
  // Variant: root operation with a mark; child 0 plain, child 1 the facts.
  auto* variant = MakeDetached<TO_ExecuteAllChildren>("Snow variant");
  AddMark(variant->gameObject(), "variant step");
  // The mark was added first, which makes this child 1, the place the facts are taken from. The
  // order of these two calls matters.
  auto* facts = MakeDetached<TerrainGenerator>("Facts", variant->gameObject());
  facts->bSnow = true;
  facts->bAllowGrassUnlocks = false;
  facts->fRadius = 7.5f;
  facts->fScoreGoalMultiplyer = 3;
  facts->iScoreGoalOffset = 40;

  TerrainGenerator* recipe = NewRecipe();
  // Differs from the variant's 3, so the check below can tell which of the two values survived.
  recipe->fScoreGoalMultiplyer = 0.5f;
  auto* pick = MakeDetached<TO_ExecuteRandomPrefab>("Shape", recipe->gameObject());
  GameObject::CreateDetached("Old copy")->transform()->SetParent(pick->transform(), false);
  // The entry without a prefab has weight 0 and can't be picked, so the variant is certain
  // whatever the seed.
  pick->liPrefabAndPropability = {{nullptr, 0.0f}, {variant->gameObject(), 1.0f}};
  TerrainGenerator* g = Run(recipe, 9);

  EXPECT_EQ(TO_TestMark::liRan, std::vector<std::string>{"variant step"});
  Transform* shape = g->transform()->Find("Shape");
  ASSERT_EQ(shape->childCount(), 1) << "the old child went, the copy stays";
  EXPECT_EQ(shape->GetChild(0)->gameObject()->name, "Snow variant");
  EXPECT_TRUE(g->bSnow);
  EXPECT_FALSE(g->bAllowGrassUnlocks);
  EXPECT_FLOAT_EQ(g->fRadius, 7.5f);
  EXPECT_FLOAT_EQ(g->fScoreGoalMultiplyer, 0.5f) << "score goal values stay the island's";
  EXPECT_EQ(g->iScoreGoalOffset, 0);
  EXPECT_EQ(TerrainGenerator::singleton.get(), g) << "the variant's facts carrier does not become the island's generator";
}

TEST_F(TerrainGeneratorTest, EmptyVariantListAndDebugMessageFinish) {
  TerrainGenerator* recipe = NewRecipe();
  MakeDetached<TO_ExecuteRandomPrefab>("Nothing", recipe->gameObject());
  MakeDetached<TO_DebugMessage>("Note", recipe->gameObject())->strMessage = "recipe note 42";
  AddMark(recipe->gameObject(), "after");
  // Has to exist before the run, since the messages are written during it.
  LogCapture log;
  Run(recipe, 2);
  EXPECT_TRUE(log.Contains("Nothing: TO_ExecuteRandomPrefab has no variant"));
  EXPECT_TRUE(log.Contains("recipe note 42"));
  EXPECT_EQ(TO_TestMark::liRan, std::vector<std::string>{"after"});
}

TEST_F(TerrainGeneratorTest, SameSeedSameIslandWhateverTheBudgetAndOtherSeedsDiffer) {
  TerrainGenerator* recipe = NewRecipe();
  auto* all = MakeDetached<TO_ExecuteAllChildren>("All", recipe->gameObject());
  // Four scatters of 60 give 240 placements, and the random child adds 30 or 20, so the island
  // holds at least 260.
  for (int i = 0; i < 4; ++i) AddScatter(all->gameObject(), 60);
  MakeDetached<TO_ExecuteRandomChild>("Pick", recipe->gameObject());
  AddScatter(recipe->transform()->Find("Pick")->gameObject(), 30);
  AddScatter(recipe->transform()->Find("Pick")->gameObject(), 20);

  int framesSlow = 0, framesFast = 0;
  TerrainGenerator* fast = Run(recipe, 77, 10000, &framesFast);
  const IslandPlacementSummary a = IslandPlacementSummary::Of(*fast);
  // Taken before the drawer exists, so this run is the undisturbed reference for the ones below.
  const Random::State endFast = Random::GetState();
  ASSERT_GE(a.iAssets, 260);

  TerrainGenerator* slowRecipe = recipe;
  TerrainGenerator* slow = Instantiate(slowRecipe);
  slow->fTimeBudgetPerFrameMs = 0.01f;
  auto* drawer = GameObject::Create("Drawer")->AddComponent<ParkedDrawer>();
  Ref<TerrainGenerator> ref = slow;
  slow->StartRoutine(slow->TerrainGeneration(77));
  while (ref && !ref->bTerrainGenerationDone && framesSlow < 100000) {
    Step();
    ++framesSlow;
  }
  // Read as soon as the generation is done, before the extra step, and compared with the state the
  // fast run left behind.
  const Random::State endSlow = Random::GetState();
  Step();
  const IslandPlacementSummary b = IslandPlacementSummary::Of(*slow);
  EXPECT_EQ(a.uHash, b.uHash);
  EXPECT_EQ(a.dicKinds, b.dicKinds);
  EXPECT_EQ(endFast, endSlow) << "the sequence after the routine does not depend on its waits";
  EXPECT_GT(framesSlow, framesFast) << "a tiny budget spreads the work";

  // A budget of 0 waits at every step: others draw in at least one parked frame per asset.
  int framesZero = 0;
  TerrainGenerator* zero = Run(recipe, 77, 0.0f, &framesZero);
  EXPECT_GE(framesZero, a.iAssets);
  EXPECT_EQ(IslandPlacementSummary::Of(*zero).uHash, a.uHash);
  // The drawer has been counting since the slow run, so the parked frames of both runs add up
  // here.
  EXPECT_GE(drawer->iDraws, a.iAssets);

  EXPECT_NE(IslandPlacementSummary::Of(*Run(recipe, 78)).uHash, a.uHash);
}

TEST_F(TerrainGeneratorTest, NegativeSeedContinuesFromTheCurrentState) {
  TerrainGenerator* recipe = NewRecipe();
  AddScatter(recipe->gameObject(), 10);
  // The seed of -1 leaves the generator as it is, so the state set here decides the island: 1234
  // twice gives equal hashes, 4321 another.
  Random::InitState(1234);
  const uint64_t h1 = IslandPlacementSummary::Of(*Run(recipe, -1)).uHash;
  Random::InitState(1234);
  const uint64_t h2 = IslandPlacementSummary::Of(*Run(recipe, -1)).uHash;
  Random::InitState(4321);
  const uint64_t h3 = IslandPlacementSummary::Of(*Run(recipe, -1)).uHash;
  EXPECT_EQ(h1, h2);
  EXPECT_NE(h1, h3);
}

TEST_F(TerrainGeneratorTest, RecipeStartsFromTheSeedWhateverTheColourChoiceDrew) {
  TerrainGenerator* recipe = NewRecipe();
  AddScatter(recipe->gameObject(), 10);
  const uint64_t plain = IslandPlacementSummary::Of(*Run(recipe, 31)).uHash;
  // Each of the three schemes is entered twice with weight 1.5, so the colour choice has far more
  // to draw than in the plain run. The placements must not shift because of it.
  for (int n = 0; n < 6; ++n) recipe->overrideColorSetups.push_back({colors->colorSetups[n % 3], 1.5f});
  const uint64_t weighted = IslandPlacementSummary::Of(*Run(recipe, 31)).uHash;
  EXPECT_EQ(plain, weighted);
}

TEST_F(TerrainGeneratorTest, ColourChoiceByOverrideWeightsAndItsStoredState) {
  TerrainGenerator* recipe = NewRecipe();
  // A weight of 1 always puts its scheme into the pool. The entry without a scheme adds nothing
  // despite its weight of 5, so only index 1 can be chosen.
  recipe->overrideColorSetups = {{colors->colorSetups[1], 1.0f}, {nullptr, 5.0f}};
  Run(recipe, 3);
  EXPECT_EQ(colors->activeColorSetup, colors->colorSetups[1]) << "a scheme-less entry adds nothing";

  // All weights below 1 and u drawn above them: an empty pool, so the generator picks its own.
  recipe->overrideColorSetups = {{colors->colorSetups[2], 0.0001f}};
  TerrainGenerator* g = Run(recipe, 4);
  ASSERT_TRUE(colors->activeColorSetup);
  const std::shared_ptr<ColorSetup> first = colors->activeColorSetup;

  // The state stored before the colours gives the same choice again.
  Random::SetState(SaveLoadManager::saveGameCurrent.randomStateBeforeColorGen);
  // Cleared so that the comparison can't pass on the value left from the run.
  colors->activeColorSetup = nullptr;
  g->GenerateColors();
  EXPECT_EQ(colors->activeColorSetup, first);
}

TEST_F(TerrainGeneratorTest, NoFrameWorksPastTheBudgetByMoreThanOneStep) {
  VirtualClock::Install();
  TerrainGenerator* recipe = NewRecipe();
  auto* all = MakeDetached<TO_ExecuteAllChildren>("All", recipe->gameObject());
  // The work adds up to 40 * 0.7 + 25 * 1.9 + 30 * 0.3 = 28 + 47.5 + 9 = 84.5 ms.
  AddScatter(all->gameObject(), 40, 0.7f);
  AddScatter(all->gameObject(), 25, 1.9f);
  AddScatter(recipe->gameObject(), 30, 0.3f);
  int frames = 0;
  TerrainGenerator* g = Run(recipe, 8, 2.0f, &frames);
  // Every frame's work is read off the generator's own stopwatch at its budget wait.
  EXPECT_GE(g->fLargestBudgetFrameMs, 2.0);
  // The worst frame is just short of 2 ms when it begins one more step of 1.9 ms, the longest
  // there is. The last term only absorbs rounding.
  EXPECT_LE(g->fLargestBudgetFrameMs, 2.0 + 1.9 + 1e-6);
  // 84.5 ms of work in frames of at most 2 + 1.9 ms takes at least 22 frames.
  EXPECT_GE(frames, 22);
}

TEST_F(TerrainGeneratorTest, ContainerIsReplacedAndMeshBoundsAreHorizontal) {
  TerrainGenerator* g = Instantiate(NewRecipe(), nullptr, Vector3(3, 5, 0), IdentityRotation());
  g->CreateNewIslandParent();
  Ref<Transform> first = g->transTerrainParent;
  g->CreateNewIslandParent();
  // Destruction is deferred, so the first container is gone only after a step.
  Step();
  EXPECT_FALSE(first);
  ASSERT_TRUE(g->transTerrainParent);
  EXPECT_EQ(g->transTerrainParent->gameObject()->name, "Island Parent");
  EXPECT_EQ(g->transTerrainParent->parent(), g->transform());

  Mesh mesh;
  // The heights of 40 and -40 would put every case far outside the radius if they counted. Seen
  // from above, the farthest vertex lies 2 from the mesh's origin.
  mesh.SetVertices({{0, 0, 0}, {1, 40, 0}, {0, -40, 2}});
  GameObject* ref = GameObject::Create("Reference");
  g->fRadius = 10;
  struct Case {
    Vector3 at;
    bool inside;
    float distance;
  };
  // The distance is that of the farthest vertex from the generator at x 3, z 0, less the radius of
  // 10. At x 13 the vertices lie 10, 11 and about 10.2 away, so 11 - 10 = 1 and the mesh is
  // outside. A negative result means inside.
  for (const Case& c : std::vector<Case>{{{3, 0, 0}, true, 2 - 10}, {{3, 0, 7}, true, 9 - 10}, {{13, 0, 0}, false, 11 - 10}}) {
    ref->transform()->SetPosition(c.at);
    Vector3 dir;
    float d = 0;
    EXPECT_EQ(g->BIsMeshInBounds(&mesh, ref->transform(), dir, d), c.inside) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(d, c.distance, 1e-4f);
    EXPECT_NEAR(dir.y, 0, 1e-6f);
    EXPECT_NEAR(Magnitude(dir), 1, 1e-5f);
  }
}

}  // namespace
}  // namespace pel::test
