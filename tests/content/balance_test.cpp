// Balance of the building catalogue: every kind scored headless beside its best neighbours and its rivals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "buildings/building.h"
#include "buildings/proximity_manager.h"
#include "buildings/structure_id_translator.h"
#include "buildings/structure_name.h"
#include "islands/terrain_generator.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "support/world.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(PELVORIN_SOURCE_DIR) + "/content";

/// How many of a neighbour kind a player can plausibly gather around one building: natural
/// structures and the wall plateau (queued three at a time) come in threes, buildings as many as
/// one deck refill holds, at least one and at most three.
int Plausible(const GameObject* kind) {
  const Building* b = kind->GetComponent<Building>();
  if (!b || !b->bReAddIntoDeck) return 3;
  return std::clamp(b->iAmount, 1, 3);
}

struct Scores {
  int base = 0, oneEach = 0, good = 0, rivals = 0;
  size_t placed = 0, counted = 0;
};

class BalanceTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    ASSERT_TRUE(LoadLayerNames(kContent));
    db = std::make_unique<AssetDatabase>(kContent);
    auto t = db->Load<StructureIDTranslator>("structures/translator");
    ASSERT_TRUE(t) << t.error();
    translator = *t;
    translator->Activate();
  }
  void TearDown() override {
    db.reset();
    World::TearDown();
  }

  GameObject* Place(const GameObject* kind, Vector3 at) {
    GameObject* go = Instantiate(kind, at, IdentityRotation());
    if (Building* b = go->GetComponent<Building>()) b->SelectVariation(0);
    return go;
  }

  /// The kind at the origin with `copies(row)` of each listed neighbour on a ring well inside its range.
  Scores Score(const GameObject* kind, bool snow, bool withRivals, int (*copies)(const GameObject*)) {
    std::vector<GameObject*> scene;
    auto* island = GameObject::Create("Island")->AddComponent<TerrainGenerator>();
    island->bSnow = snow;
    scene.push_back(island->gameObject());
    auto* proximity = GameObject::Create("Proximity")->AddComponent<ProximityManager>();
    proximity->layerMaskStructures = LayerMask::GetMask({"Building", "Structure"});
    scene.push_back(proximity->gameObject());
    GameObject* go = Place(kind, {0, 0, 0});
    scene.push_back(go);
    Building* b = go->GetComponent<Building>();
    Step();  // start builds the score table

    std::vector<const BuildingInteraction*> rows;
    for (const BuildingInteraction& row : b->liBuildingInteraction)
      if (row.iScore > 0 || withRivals) rows.push_back(&row);
    std::vector<const GameObject*> neighbours;
    for (const BuildingInteraction* row : rows) {
      // A row naming the building's own kind points at the instance itself; place copies of the template.
      const GameObject* neighbour = StructureIDTranslator::GoGetOriginalPrefabFromGameObject(row->goBuilding.get());
      const int n = row->iScore > 0 ? copies(neighbour) : 1;
      for (int i = 0; i < n; ++i) neighbours.push_back(neighbour);
    }
    const float ring = 0.7f * b->FRange();
    for (size_t i = 0; i < neighbours.size(); ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(neighbours.size());
      scene.push_back(Place(neighbours[i], {ring * std::cos(a), 0, ring * std::sin(a)}));
    }
    std::vector<ScoreContributorData> contributors;
    Scores s;
    s.base = snow ? b->iBaseScore + b->iAddScoreSnow : b->iBaseScore;
    s.good = b->UpdateIncomeFeedback(contributors);
    s.placed = neighbours.size();
    s.counted = contributors.size();
    for (GameObject* g : scene) DestroyImmediate(g);
    return s;
  }

  std::unique_ptr<AssetDatabase> db;
  std::shared_ptr<StructureIDTranslator> translator;
};

TEST_F(BalanceTest, NoKindIsUselessOrDominant) {
  struct Row {
    std::string name;
    float range;
    Scores summer, snow;
  };
  std::vector<Row> table;
  for (auto& e : fs::directory_iterator(fs::path(kContent) / "prefabs/buildings")) {
    if (e.path().extension() != ".json") continue;
    auto t = db->LoadTemplate("prefabs/buildings/" + e.path().stem().string());
    ASSERT_TRUE(t) << t.error();
    const Building* kind = t.value()->GetComponent<Building>();
    if (kind->liBuildingInteraction.empty()) continue;  // plateaus are ground, not score
    Row row{t.value()->name, kind->fRange, {}, {}};
    row.summer = Score(t.value(), false, false, Plausible);
    row.summer.oneEach = Score(t.value(), false, false, [](const GameObject*) { return 1; }).good;
    row.summer.rivals = Score(t.value(), false, true, Plausible).good;
    row.snow = Score(t.value(), true, false, Plausible);
    // Neighbours well inside the range count, in summer and in the shrunk snow range alike.
    EXPECT_EQ(row.summer.counted, row.summer.placed) << row.name;
    EXPECT_EQ(row.snow.counted, row.snow.placed) << row.name;
    table.push_back(row);
  }
  ASSERT_FALSE(table.empty());
  std::sort(table.begin(), table.end(), [](const Row& a, const Row& b) { return a.summer.good > b.summer.good; });
  std::vector<int> good;
  for (const Row& r : table) good.push_back(r.summer.good);
  std::nth_element(good.begin(), good.begin() + good.size() / 2, good.end());
  const int median = good[good.size() / 2];

  std::printf("%-15s %5s %5s %8s %9s %11s %9s\n", "kind", "range", "base", "one each", "good spot", "with rivals",
              "snow spot");
  for (const Row& r : table)
    std::printf("%-15s %5.1f %5d %8d %9d %11d %9d\n", r.name.c_str(), r.range, r.summer.base, r.summer.oneEach,
                r.summer.good, r.summer.rivals, r.snow.good);
  std::printf("median good spot %d\n", median);

  for (const Row& r : table) {
    SCOPED_TRACE(r.name);
    // Neighbours matter, a good spot is worth a placement, and no kind outgrows the rest.
    EXPECT_GT(r.summer.good, r.summer.base);
    EXPECT_GE(r.summer.good, median / 2);
    EXPECT_LE(r.summer.good, 2 * median);
    // Every kind has rivals that cost it something.
    EXPECT_LT(r.summer.rivals, r.summer.good);
  }
}

}  // namespace
}  // namespace pel::test
