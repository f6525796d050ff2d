// Building scores from real colliders and sphere queries, and the choice of a variation.
#include "buildings/building.h"

#include <gtest/gtest.h>

#include "buildings/proximity_manager.h"
#include "buildings/structure_id.h"
#include "buildings/ui_building_tooltip.h"
#include "islands/terrain_generator.h"
#include "support/world.h"

namespace {

// Checks what a building earns from its neighbours, and how it settles on one of its variations.
// Structure places neighbours with an id on the root and colliders on child parts, Kind makes the
// detached objects that the interaction table refers to, and the two meet only through equal ids.
// MakeBuilding runs a frame so the table is ready, after which UpdateIncomeFeedback finds
// neighbours through the ProximityManager and adds their rows to the base score. The variation
// tests need no neighbours and look at the hierarchy and collider lists SelectVariation leaves
// behind.
constexpr int kStructureLayer = 9;

class BuildingScoreTest : public pel::test::World {
 protected:
  // Also called by hand after an engine reset inside a test, since the reset takes the
  // ProximityManager with it.
  void SetUp() override {
    World::SetUp();
    proximity = pel::GameObject::Create("Proximity")->AddComponent<ProximityManager>();
    proximity->layerMaskStructures = pel::LayerMask::Layer(kStructureLayer);
  }

  pel::GameObject* Kind(const char* name, int id) {
    auto* t = pel::GameObject::CreateDetached(name);
    t->AddComponent<StructureID>()->iID = id;
    return t;
  }
  /// A placed structure: id on the root, one sphere collider per child offset.
  pel::GameObject* Structure(int id, pel::Vector3 at, std::vector<pel::Vector3> colliders = {{0, 0, 0}},
                             float radius = 0.5f) {
    auto* root = pel::GameObject::Create("Structure" + std::to_string(id));
    root->AddComponent<StructureID>()->iID = id;
    root->transform()->SetPosition(at);
    for (const pel::Vector3& c : colliders) {
      auto* part = pel::GameObject::Create("Part", root->transform());
      part->layer = kStructureLayer;
      part->transform()->SetLocalPosition(c);
      part->AddComponent<pel::SphereCollider>()->SetRadius(radius);
    }
    return root;
  }
  Building* MakeBuilding(std::vector<BuildingInteraction> table, int base = 0) {
    auto* go = pel::GameObject::Create("Building");
    auto* b = go->AddComponent<Building>();
    // The table has to be filled before the Step below, which turns it into the lookup used for
    // scoring. Range, offsets and the snow bonus may be set after it, as several tests do.
    b->liBuildingInteraction = std::move(table);
    b->iBaseScore = base;
    Step();  // start builds the table
    return b;
  }

  ProximityManager* proximity = nullptr;
};

TEST_F(BuildingScoreTest, RangeAndBaseFollowTheSnow) {
  struct Case {
    bool snow;
    float distance;  // from the building to the neighbour's centre (collider radius 0.5)
    int expected;
  };
  // A neighbour counts when its collider touches the range, so the reach is the range plus 0.5:
  // 10.5 without snow and 6.5 with it. That puts 10.4 and 6.4 inside, 10.6 and 6.6 outside. Snow
  // also lifts the base from 3 to 3 + 2 = 5.
  const Case cases[] = {
      {false, 9.0f, 3 + 5},   {false, 10.4f, 3 + 5}, {false, 10.6f, 3},
      {true, 6.4f, 5 + 5},    {true, 6.6f, 5},       {true, 9.0f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "snow " << c.snow << " distance " << c.distance);
    pel::Engine::Reset();
    SetUp();
    auto* terrain = pel::GameObject::Create("Island")->AddComponent<TerrainGenerator>();
    terrain->bSnow = c.snow;
    pel::GameObject* tree = Kind("Tree", 1);
    Structure(1, {c.distance, 0, 0});
    Building* b = MakeBuilding({{tree, 5}}, 3);
    b->iAddScoreSnow = 2;
    EXPECT_FLOAT_EQ(b->FRange(), c.snow ? 6.0f : 10.0f);
    EXPECT_EQ(b->UpdateIncomeFeedback(), c.expected);
    EXPECT_EQ(b->iScore, c.expected);
  }
}

TEST_F(BuildingScoreTest, OffsetsRotateWithTheBuildingButDoNotScale) {
  pel::GameObject* tree = Kind("Tree", 1);
  Structure(1, {5, 0, 0});  // reached from (0, 0, 5) turned 90 degrees
  Structure(1, {0, 0, 5});  // where the unrotated offset would look
  Building* b = MakeBuilding({{tree, 1}});
  b->fRange = 1.0f;
  b->liV3RangeOffset = {{0, 0, 5}};
  b->transform()->SetRotation(pel::Euler(0, 90, 0));
  // If scale counted, the offset would land at x = 15 and reach neither structure. Both structures
  // are worth 1, so the score alone cannot tell them apart and the contributor's position has to.
  b->transform()->SetLocalScale({3, 3, 3});
  std::vector<ScoreContributorData> contributors;
  EXPECT_EQ(b->UpdateIncomeFeedback(contributors), 1);
  ASSERT_EQ(contributors.size(), 1u);
  EXPECT_NEAR(contributors[0].trans->position().x, 5.0f, 1e-4);
  const auto& points = b->LiFRangeOffsetPos();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].x, 5.0f, 1e-4);
  EXPECT_NEAR(points[0].z, 0.0f, 1e-4);
}

TEST_F(BuildingScoreTest, WithoutOffsetsTheFirstQueryIsFromTheBuildingItself) {
  pel::GameObject* tree = Kind("Tree", 1);
  Structure(1, {12, 0, 2});
  Building* b = MakeBuilding({{tree, 4}});
  // The move comes after start, so the query must use the current position: from the origin the
  // structure is about 12.2 away, beyond the reach of 10.5, and from here only 2.
  b->transform()->SetPosition({12, 0, 0});
  EXPECT_EQ(b->UpdateIncomeFeedback(), 4);
  // An empty offset list ends up holding a single zero offset, which makes the building's own
  // position the one query point.
  EXPECT_EQ(b->liV3RangeOffset, std::vector<pel::Vector3>({{0, 0, 0}}));
}

TEST_F(BuildingScoreTest, EachNeighbourCountsOnceHoweverItIsReached) {
  pel::GameObject* tree = Kind("Tree", 1);
  Structure(1, {0, 0, 3}, {{-0.5f, 0, 0}, {0.5f, 0, 0}});  // two colliders, both in range of two points
  Building* b = MakeBuilding({{tree, 7}});
  // Two points and two colliders give four ways to reach the same structure; counting each would
  // make 28 instead of 7.
  b->liV3RangeOffset = {{0, 0, 0}, {0, 0, 1}};
  std::vector<ScoreContributorData> contributors;
  EXPECT_EQ(b->UpdateIncomeFeedback(contributors), 7);
  EXPECT_EQ(contributors.size(), 1u);
}

TEST_F(BuildingScoreTest, OnlyChildCollidersOfActiveListedStructuresOtherThanItselfCount) {
  pel::GameObject* house = Kind("House", 2);
  pel::GameObject* tree = Kind("Tree", 1);
  pel::GameObject* rock = Kind("Rock", 3);
  Structure(1, {2, 0, 0});                       // counted: +4
  Structure(3, {0, 0, 2});                       // rock: -6
  Structure(4, {-2, 0, 0});                      // a kind not in the table
  pel::GameObject* hidden = Structure(1, {0, 0, -2});
  hidden->SetActive(false);                      // covered by a preview: left out
  auto* rootOnly = pel::GameObject::Create("RootCollider");  // a collider on the root is not matched
  rootOnly->AddComponent<StructureID>()->iID = 1;
  rootOnly->layer = kStructureLayer;
  rootOnly->AddComponent<pel::SphereCollider>()->SetRadius(0.5f);
  // At height 5 this one is well within range, so only its layer keeps it out.
  Structure(1, {0, 5, 0})->GetComponentInChildren<pel::SphereCollider>()->gameObject()->layer = 4;  // off the mask

  Building* b = MakeBuilding({{tree, 4}, {rock, -6}, {house, 100}}, 1);
  // The building is a house itself, with its own collider: it never counts for itself.
  b->gameObject()->AddComponent<StructureID>()->iID = 2;
  // The house row is worth 100, so a building that counted itself would stand out at once in the
  // total.
  auto* own = pel::GameObject::Create("Own", b->transform());
  own->layer = kStructureLayer;
  own->AddComponent<pel::SphereCollider>()->SetRadius(0.5f);

  std::vector<ScoreContributorData> contributors;
  EXPECT_EQ(b->UpdateIncomeFeedback(contributors), 1 + 4 - 6);
  ASSERT_EQ(contributors.size(), 2u);
  int sum = 0;
  for (const auto& c : contributors) sum += c.iScoreContribution;
  // Contributions leave the base score out: 4 - 6 = -2, while the returned total is -1.
  EXPECT_EQ(sum, -2);
}

TEST_F(BuildingScoreTest, NegativeTotalsStayNegative) {
  pel::GameObject* rock = Kind("Rock", 3);
  Structure(3, {1, 0, 0});
  Structure(3, {-1, 0, 0});
  Building* b = MakeBuilding({{rock, -4}}, 2);
  // 2 - 4 - 4 = -6: each rock counts separately and the total is not held at zero.
  EXPECT_EQ(b->UpdateIncomeFeedback(), -6);
  // Start also gave the building its world tooltip, pointing back at it.
  auto* tooltip = b->GetComponent<UIBuildingTooltip>();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->building.get(), b);
}

TEST_F(BuildingScoreTest, DuplicateKindsInTheTableKeepTheFirstRow) {
  pel::GameObject* tree = Kind("Tree", 1);
  pel::GameObject* oak = Kind("Oak", 1);
  Structure(1, {1, 0, 0});
  // The capture must exist before MakeBuilding, because the message about the repeated id is
  // logged while the building is made and started.
  pel::LogCapture log;
  Building* b = MakeBuilding({{tree, 2}, {oak, 9}});
  EXPECT_TRUE(log.Contains("twice"));
  // Both rows carry id 1, so the result would be 9 if the later row won and 11 if they were added.
  EXPECT_EQ(b->UpdateIncomeFeedback(), 2);
}

TEST_F(BuildingScoreTest, SingleAndMultiPointQueriesReturnDistinctRoots) {
  pel::GameObject* tree = Kind("Tree", 1);
  pel::GameObject* rock = Kind("Rock", 3);
  pel::GameObject* a = Structure(1, {1, 0, 0}, {{0, 0, 0}, {0, 0.2f, 0}});
  pel::GameObject* c = Structure(3, {8, 0, 0});
  auto one = proximity->LiFindGameObjectsInRadius(pel::Vector3{0, 0, 0}, pel::Ref<pel::GameObject>(tree), 2.0f);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].get(), a);
  // A null kind matches nothing, even with a radius that takes in both structures.
  auto none = proximity->LiFindGameObjectsInRadius(pel::Vector3{0, 0, 0}, std::vector<pel::Ref<pel::GameObject>>{nullptr}, 20.0f);
  EXPECT_TRUE(none.empty());
  std::vector<pel::Vector3> points = {{8, 0, 0}, {0, 0, 0}, {1, 0, 0}};
  // The first point finds c; the other two both reach a, and the tree kind is listed twice, yet
  // each root comes back once.
  const auto& many = proximity->LiFindGameObjectsInRadius(points, {tree, rock, tree}, 1.0f);
  ASSERT_EQ(many.size(), 2u);
  EXPECT_EQ(many[0].get(), c);  // in the order of the points
  EXPECT_EQ(many[1].get(), a);
  // This overload hands out a reference to the manager's own list, so a caller that needs the
  // result beyond the next such query should copy it.
  EXPECT_EQ(&many, &proximity->liGoReturn3);
}

class SelectVariationTest : public pel::test::World {
 protected:
  /// A building with three variations; variation i holds a part "Part i" at x = i with a box collider.
  Building* Make() {
    auto* root = pel::GameObject::Create("House");
    root->transform()->SetPosition({10, 0, 0});
    auto* b = root->AddComponent<Building>();
    for (int i = 0; i < 3; ++i) {
      auto* variation = pel::GameObject::Create("Variation " + std::to_string(i), root->transform());
      // Variation i is raised by i and its part moved i along x, so each part has its own world
      // position. For variation 2 under a root at x = 10 that is (12, 2, 0).
      variation->transform()->SetLocalPosition({0, static_cast<float>(i), 0});
      variation->SetActive(false);
      auto* part = pel::GameObject::Create("Part " + std::to_string(i), variation->transform());
      part->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
      part->AddComponent<pel::BoxCollider>();
      auto* ball = pel::GameObject::Create("Ball " + std::to_string(i), variation->transform());
      ball->AddComponent<pel::SphereCollider>();
    }
    return b;
  }
};

TEST_F(SelectVariationTest, KeepsTheChosenContentsWithCollidersOnTheRoot) {
  Building* b = Make();
  b->SelectVariation(2);
  EXPECT_EQ(b->iVariation, 2);
  pel::Transform* root = b->transform();
  // No Step runs in between, so the variation holders and the contents not chosen must have left
  // the root by the time SelectVariation returns.
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->GetChild(0)->gameObject()->name, "Part 2");
  EXPECT_EQ(root->GetChild(1)->gameObject()->name, "Ball 2");
  EXPECT_TRUE(root->GetChild(0)->gameObject()->activeInHierarchy());
  const pel::Vector3 p = root->GetChild(0)->position();  // world placement kept
  EXPECT_NEAR(p.x, 12.0f, 1e-5);
  EXPECT_NEAR(p.y, 2.0f, 1e-5);
  ASSERT_EQ(b->liMyBoxColliders.size(), 1u);
  ASSERT_EQ(b->liMySphereColliders.size(), 1u);
  EXPECT_EQ(b->liMyBoxColliders[0]->transform()->parent(), root);
}

TEST_F(SelectVariationTest, TheSameSeedPicksTheSameVariation) {
  std::vector<int> picks;
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    pel::Random::InitState(seed);
    Building* first = Make();
    // An index of -1 asks for a random draw. The generator is seeded again before the second
    // building, so both draws start from the same state.
    first->SelectVariation(-1);
    pel::Random::InitState(seed);
    Building* second = Make();
    second->SelectVariation(-1);
    EXPECT_EQ(first->iVariation, second->iVariation);
    EXPECT_EQ(second->transform()->GetChild(0)->gameObject()->name, "Part " + std::to_string(first->iVariation));
    picks.push_back(first->iVariation);
  }
  // The draw really depends on the seed.
  EXPECT_NE(std::count(picks.begin(), picks.end(), picks[0]), static_cast<long>(picks.size()));
}

TEST_F(SelectVariationTest, AnIndexBeyondTheVariationsKeepsTheLast) {
  Building* b = Make();
  // Valid indices are 0 to 2, so 7 is brought down to 2, and iVariation reports the index really
  // used.
  b->SelectVariation(7);
  EXPECT_EQ(b->iVariation, 2);
  EXPECT_EQ(b->transform()->GetChild(0)->gameObject()->name, "Part 2");
}

}  // namespace
