// The 22 authored islands: biomes and their facts, ground to build on for the goals, the packs
// each allows, and the recipes run through the island command's own scene.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "colour/color_generator.h"
#include "game/bb_pack.h"
#include "islands/island_manager.h"
#include "islands/island_preview.h"
#include "islands/terrain_generator.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "persistence/save_load_manager.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Checks the authored island templates against one table, kBiome, which gives the biome expected
// for each island number. The tests go from cheap to costly: flags read straight from the
// templates, rays cast on instantiated islands, whole islands built through the preview scene,
// then repeated colour draws and the wiring of the game scene's choice panel. Island numbers start
// at 1 here, while the island manager's ids and prefab list start at 0. Tests that build several
// islands clear the earlier one first.
enum class Biome { Meadow, Highland, Desert, Archipelago, Snow, Ancient };

// Island N's biome, as the choice screen's names promise.
const std::map<int, Biome> kBiome = {
    {1, Biome::Meadow},  {2, Biome::Meadow},       {3, Biome::Highland},   {4, Biome::Desert},      {5, Biome::Archipelago},
    {6, Biome::Snow},    {7, Biome::Meadow},       {8, Biome::Highland},   {9, Biome::Desert},      {10, Biome::Archipelago},
    {11, Biome::Snow},   {12, Biome::Ancient},     {13, Biome::Meadow},    {14, Biome::Highland},   {15, Biome::Desert},
    {16, Biome::Archipelago}, {17, Biome::Snow},   {18, Biome::Ancient},   {19, Biome::Highland},   {20, Biome::Desert},
    {21, Biome::Snow},   {22, Biome::Ancient}};

// Asset names under packs/; the ground test loads each of them and stops if one does not load.
const char* kPacks[] = {"village", "forestry", "quarrying", "farming", "mill",  "trade",  "nobility",
                        "gold",    "faith",    "entertainment", "coast", "defence", "winter_village"};

// Goals along a run rise to 300 by the fourth island; a placed building earns about 5 points on
// average and needs about 2.5 square units of level ground with its spacing.
constexpr int kGoalFourthIsland = 300;
constexpr float kPointsPerBuilding = 5.0f;
// For a goal of 300 this means 300 / 5 = 60 buildings, and 60 * 2.5 = 150 square units of level
// ground.
constexpr float kGroundPerBuilding = 2.5f;

// Pads the number to two digits, so 3 gives "islands/island_03".
std::string Path(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "islands/island_%02d", n);
  return buf;
}

class IslandContentTest : public World {};

// Reads the templates without instantiating them. The generator must be a direct child of the
// island and its second child, sibling index 1. Most flags are compared for equality with the
// biome, so a flag set on the wrong biome fails just as a forgotten one does.
TEST_F(IslandContentTest, EveryIslandHasItsBiomesFactsAndOneGeneratorWhereTheRoutineLooks) {
  std::map<Biome, int> perBiome;
  for (int n = 1; n <= IslandManager::kIslandCount; ++n) {
    SCOPED_TRACE(Path(n));
    auto t = AssetDatabase::Main().LoadTemplate(Path(n));
    ASSERT_TRUE(t) << t.error();
    const GameObject* island = *t;
    const auto gens = island->GetComponentsInChildren<TerrainGenerator>(true);
    ASSERT_EQ(gens.size(), 1u);
    const TerrainGenerator* g = gens[0];
    ASSERT_EQ(g->transform()->parent(), island->transform());
    EXPECT_EQ(g->transform()->GetSiblingIndex(), 1);
    EXPECT_GE(g->fRadius, 9.0f);
    EXPECT_LE(g->fRadius, 17.5f) << "islands are 20 to 35 units across";
    const Biome b = kBiome.at(n);
    ++perBiome[b];
    EXPECT_EQ(g->bSnow, b == Biome::Snow);
    EXPECT_EQ(g->bWaterHeavy, b == Biome::Archipelago);
    EXPECT_EQ(g->bAncient, b == Biome::Ancient);
    EXPECT_EQ(g->bAllowGrassUnlocks, b != Biome::Desert && b != Biome::Snow);
    EXPECT_EQ(g->bAllowGoldUnlocks, b == Biome::Desert) << "gold only in the dunes";
    EXPECT_EQ(g->bAllowSandUnlocks, b == Biome::Desert || b == Biome::Archipelago) << "sand where there are beaches to build on";
    // Checked in one direction: highlands must be vertical, but other biomes may be too.
    if (b == Biome::Highland) {
      EXPECT_TRUE(g->bVertical);
    }
  }
  // The map holds just the biomes met in the loop, so the size check is what catches a biome with
  // no island; the loop below would skip it.
  EXPECT_EQ(perBiome.size(), 6u);
  for (const auto& [biome, count] : perBiome) EXPECT_GE(count, 3) << static_cast<int>(biome);
}

TEST_F(IslandContentTest, EveryIslandOffersGroundForItsGoalsWithThePacksItAllows) {
  std::vector<std::shared_ptr<BBPack>> packs;
  for (const char* p : kPacks) {
    auto pack = AssetDatabase::Main().Load<BBPack>(std::string("packs/") + p);
    ASSERT_TRUE(pack) << pack.error();
    packs.push_back(*pack);
  }
  const LayerMask ground = LayerMask::GetMask({"Ground"});
  const LayerMask anything = Physics::kAllLayers;
  for (int n = 1; n <= IslandManager::kIslandCount; ++n) {
    SCOPED_TRACE(Path(n));
    // Starts from an empty world, so the previous island's colliders cannot take this island's
    // rays. The packs stay alive through the shared pointers held above.
    Engine::Reset();
    auto t = AssetDatabase::Main().LoadTemplate(Path(n));
    ASSERT_TRUE(t) << t.error();
    GameObject* island = Instantiate(*t, nullptr, Vector3(0, 0, 0), IdentityRotation());
    const TerrainGenerator* g = island->GetComponentInChildren<TerrainGenerator>(true);

    // Level ground: a half-unit grid of rays whose first hit is ground under 5 degrees of slope.
    const float cell = 0.5f, reach = 20.0f;
    // Counts grid cells. From -20 to 20 in steps of 0.5 there are 81 positions per axis, both ends
    // included, since 0.5 adds up exactly in a float. The reach goes past the largest radius
    // allowed above, 17.5.
    int level = 0;
    for (float x = -reach; x <= reach; x += cell)
      for (float z = -reach; z <= reach; z += cell) {
        RaycastHit hit;
        // The ray tests all layers, not just ground, so a tree or rock standing on a spot takes
        // the first hit and the next line drops that cell. With a ground mask the ray would pass
        // through it and count covered ground as free.
        if (!Physics::Raycast(Vector3(x, 100, z), Vector3(0, -1, 0), hit, 1000.0f, anything)) continue;
        if (!hit.collider || !ground.Contains(hit.collider->gameObject()->layer)) continue;
        // For a unit normal, y is the cosine of the slope, so flatter ground gives a larger value;
        // 5 degrees is about 0.996.
        if (hit.normal.y >= std::cos(5.0f * kPi / 180.0f)) ++level;
      }
    const float area = level * cell * cell;
    const float goal = kGoalFourthIsland * g->fScoreGoalMultiplyer + g->iScoreGoalOffset;
    // Each counted cell stands for 0.25 square units, so a goal of 300 needs at least 600 level
    // cells.
    EXPECT_GE(area, goal / kPointsPerBuilding * kGroundPerBuilding) << "level ground " << area;

    int allowed = 0;
    for (const auto& p : packs) {
      // Each term rejects a pack only when it needs something the island does not allow; a pack
      // without needs passes. Sand works both ways, as bRequiresNoSand rejects islands that do
      // allow it. Summer packs are out on snow, winter packs are out everywhere else, and any
      // other eAvailableIn value passes.
      const bool ok = !(p->bRequiresGold && !g->bAllowGoldUnlocks) && !(p->bRequiresGrass && !g->bAllowGrassUnlocks) &&
                      !(p->bRequiresRock && !g->bAllowRockUnlocks) && !(p->bRequiresSand && !g->bAllowSandUnlocks) &&
                      !(p->bRequiresNoSand && g->bAllowSandUnlocks) && !(p->bRequiresWood && !g->bAllowWoodUnlocks) &&
                      !(p->eAvailableIn == BBPack::EAvailableIn::Summer && g->bSnow) &&
                      !(p->eAvailableIn == BBPack::EAvailableIn::Winter && !g->bSnow);
      allowed += ok;
    }
    EXPECT_GE(allowed, 7) << "packs this island allows";
  }
}

TEST_F(IslandContentTest, EveryIslandIsMadeThroughThePreviewSceneAndTheSameSeedRepeats) {
  for (int n = 1; n <= IslandManager::kIslandCount; ++n) {
    SCOPED_TRACE(Path(n));
    std::string first;
    // Builds the island twice with seed 17, changing only the budget. The hash from the first pass
    // is kept and compared in the second, so the result must not depend on how the work is split.
    for (int pass = 0; pass < 2; ++pass) {
      Engine::Reset();
      IslandPreview* p = IslandPreview::Build(n, 17, pass == 0 ? 10000.0f : 0.0f);
      ASSERT_NE(p, nullptr);
      Ref<IslandPreview> ref = p;
      // The step limit turns a build that never finishes into a failed assertion instead of a
      // hang; the loop also ends if the preview goes away.
      for (int f = 0; f < 20000 && ref && !ref->bDone; ++f) Step();
      ASSERT_TRUE(ref && ref->bDone);
      const IslandManager* im = IslandManager::singleton.get();
      ASSERT_TRUE(im && im->goCurrentIsland);
      EXPECT_EQ(im->iCurrentIslandId, n - 1);
      // Natural structures the building score tables count, and what each biome is known by.
      EXPECT_GE(ref->summary.iAssets, 15);
      const auto& kinds = ref->summary.dicKinds;
      const Biome b = kBiome.at(n);
      if (b == Biome::Snow) {
        EXPECT_TRUE(kinds.count("Structures/Snowy Pine"));
      }
      if (b == Biome::Desert) {
        EXPECT_TRUE(kinds.count("Structures/Palm"));
      }
      if (b == Biome::Highland) {
        EXPECT_TRUE(kinds.count("Structures/Pine"));
      }
      if (b == Biome::Meadow || b == Biome::Ancient) {
        EXPECT_TRUE(kinds.count("Structures/Tree"));
      }
      if (b != Biome::Archipelago) {
        EXPECT_TRUE(kinds.count("Structures/Small Rock"));
      }
      if (pass == 0) first = ref->summary.StrHash();
      else EXPECT_EQ(ref->summary.StrHash(), first) << "budget 10 s and budget 0 make the same island";
    }
  }
}

// Each island weighs its own biome's schemes: runs of one island share a favourite look but not
// always the same one, and no scheme is shared across biomes.
TEST_F(IslandContentTest, EveryIslandWeighsItsBiomesSchemesSoRunsLookRelatedButNotIdentical) {
  auto cg = AssetDatabase::Main().LoadTemplate("colours/color_generator");
  ASSERT_TRUE(cg) << cg.error();
  ASSERT_NE(Instantiate(*cg), nullptr);
  Step();
  ColorGenerator* colors = ColorGenerator::singleton.get();
  ASSERT_NE(colors, nullptr);
  // Filled across all islands and judged after the loop, one map for sharing between biomes and
  // one for variety within a biome. Keys are addresses, so a scheme counts as shared when two
  // islands point at the same object.
  std::map<const ColorSetup*, std::set<Biome>> biomesOfScheme;
  std::map<Biome, std::set<const ColorSetup*>> schemesOfBiome;
  constexpr int kRuns = 60;
  for (int n = 1; n <= IslandManager::kIslandCount; ++n) {
    SCOPED_TRACE(Path(n));
    auto t = AssetDatabase::Main().LoadTemplate(Path(n));
    ASSERT_TRUE(t) << t.error();
    GameObject* island = Instantiate(*t);
    TerrainGenerator* g = island->GetComponentInChildren<TerrainGenerator>(true);
    ASSERT_NE(g, nullptr);
    ASSERT_GE(g->overrideColorSetups.size(), 2u);
    const Biome b = kBiome.at(n);
    const ColorSetup* favourite = nullptr;
    float heaviest = 0.0f;
    for (const auto& entry : g->overrideColorSetups) {
      ASSERT_TRUE(entry.colorSetup);
      EXPECT_GT(entry.fProbability, 0.0f);
      biomesOfScheme[entry.colorSetup.get()].insert(b);
      schemesOfBiome[b].insert(entry.colorSetup.get());
      if (entry.fProbability > heaviest) {
        heaviest = entry.fProbability;
        favourite = entry.colorSetup.get();
      }
    }
    std::map<const ColorSetup*, int> picks;
    for (int run = 0; run < kRuns; ++run) {
      // Gives every island its own range of seeds: island 2 uses 2000 to 2059. The draws repeat
      // from one test run to the next.
      Random::InitState(1000 * n + run);
      g->GenerateColors();
      ASSERT_TRUE(colors->activeColorSetup);
      ++picks[colors->activeColorSetup.get()];
    }
    for (const auto& [scheme, count] : picks)
      EXPECT_TRUE(biomesOfScheme.count(scheme)) << "a pick outside the island's own weights";
    // Must come before the loop below, whose indexing adds zero entries to picks for schemes that
    // were never drawn.
    EXPECT_GE(picks.size(), 2u) << "every run would look the same";
    for (const auto& entry : g->overrideColorSetups) {
      // Compares only schemes with at most half the heaviest weight, as closer ones could swap
      // places by chance in 60 draws. With weights 3, 2 and 1, the 1 is compared (2 <= 3) and the
      // 2 is not (4 > 3). The favourite is never compared with itself.
      if (2.0f * entry.fProbability <= heaviest) {
        EXPECT_LT(picks[entry.colorSetup.get()], picks[favourite]) << "the heaviest scheme leads a light one";
      }
    }
    Destroy(island);
    Step();
  }
  for (const auto& [scheme, biomes] : biomesOfScheme) EXPECT_EQ(biomes.size(), 1u) << "a scheme shared by two biomes";
  for (const auto& [biome, schemes] : schemesOfBiome) EXPECT_GE(schemes.size(), 3u) << static_cast<int>(biome);
}

TEST_F(IslandContentTest, TheGameSceneCarriesTheSequenceAndAChoiceButtonPerIsland) {
  auto roots = AssetDatabase::Main().LoadScene("scenes/game");
  ASSERT_TRUE(roots) << roots.error();
  IslandManager* im = IslandManager::singleton.get();
  ASSERT_NE(im, nullptr);
  ASSERT_EQ(im->liGoAllIslandPrefabs.size(), 22u);
  for (size_t i = 0; i < im->liGoAllIslandPrefabs.size(); ++i) {
    ASSERT_TRUE(im->liGoAllIslandPrefabs[i]);
    // Index 8 expects "Island 09" and index 9 "Island 10"; only the first nine characters count,
    // so a name may go on after the number.
    EXPECT_EQ(im->liGoAllIslandPrefabs[i]->name.substr(0, 9), "Island " + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
  }
  for (size_t k = 1; k < im->liIslandsAndGoals.size(); ++k)
    EXPECT_GT(im->liIslandsAndGoals[k].iScoreGoal, im->liIslandsAndGoals[k - 1].iScoreGoal) << "goals rise along the run";
  ASSERT_TRUE(im->ChoiceIsland);
  // One button per island, each bound to its own choice handler; a badge on each but the first.
  // The close button only hides the panel.
  std::set<std::string> handlers;
  for (Button* b : im->ChoiceIsland->GetComponentsInChildren<Button>(true))
    for (const HookCall& call : b->onClick.calls) {
      // Hooks that call SetActive must target the panel itself and are kept out of handlers, so
      // they do not disturb the count below.
      if (call.method == "SetActive") {
        EXPECT_EQ(call.target.get(), static_cast<Object*>(im->ChoiceIsland.get()));
        continue;
      }
      EXPECT_EQ(call.target.get(), static_cast<Object*>(im));
      handlers.insert(call.method);
    }
  // The set merges duplicates, so two buttons bound to the same handler would leave 21 here.
  EXPECT_EQ(handlers.size(), 22u);
  EXPECT_TRUE(handlers.count("Set01") && handlers.count("Set22"));
  EXPECT_TRUE(im->Image02Video && im->Image13Video && im->Image22Video);
  EXPECT_EQ(im->Image22Video->transform()->parent()->gameObject()->name, "Island 22");
  // Every template the recipes may place can be saved.
  EXPECT_GE(SaveLoadManager::singleton->liGoIslandPlaceableIDs.size(), 20u);
}

}  // namespace
}  // namespace pel::test
