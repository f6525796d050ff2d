// Preview score of a building with three query points on a full island (500 structures, 2,000 colliders).
#include <benchmark/benchmark.h>

#include "buildings/building.h"
#include "buildings/proximity_manager.h"
#include "buildings/structure_id.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace {

// Measures a full preview score and, separately, the sphere queries it rests on, over the same
// island. BuildIsland makes the scene and hands back the previewed building; the second benchmark
// takes its layer mask from the ProximityManager singleton created there. Nothing moves inside
// either loop, so each iteration repeats the same work.
constexpr int kStructureLayer = 9;
constexpr int kStructures = 500;
constexpr int kCollidersPerStructure = 4;
constexpr int kKinds = 8;

/// Builds the island and the previewed building; returns the building.
Building* BuildIsland() {
  pel::Engine::Reset();
  // The benchmark functions run many times over, so each run seeds again and measures the same
  // layout.
  pel::Random::InitState(1234);
  auto* proximity = pel::GameObject::Create("Proximity")->AddComponent<ProximityManager>();
  proximity->layerMaskStructures = pel::LayerMask::Layer(kStructureLayer);

  std::vector<pel::GameObject*> kinds;
  for (int k = 0; k < kKinds; ++k) {
    auto* t = pel::GameObject::CreateDetached("Kind" + std::to_string(k));
    t->AddComponent<StructureID>()->iID = k;
    kinds.push_back(t);
  }
  // Structures spread over a 100 x 100 island, each with four small colliders on its children.
  for (int i = 0; i < kStructures; ++i) {
    auto* root = pel::GameObject::Create("Structure");
    // The ids match those of the kinds above. With 500 structures, ids 0 to 3 occur 63 times and 4
    // to 7 occur 62 times.
    root->AddComponent<StructureID>()->iID = i % kKinds;
    root->transform()->SetPosition({pel::Random::Range(-50.0f, 50.0f), 0, pel::Random::Range(-50.0f, 50.0f)});
    for (int c = 0; c < kCollidersPerStructure; ++c) {
      auto* part = pel::GameObject::Create("Part", root->transform());
      part->layer = kStructureLayer;
      // The parts climb in a small zigzag: part 3 sits at (0.4, 0.9, 0.4). One structure can
      // therefore turn up to four times in a single query.
      part->transform()->SetLocalPosition({0.4f * static_cast<float>(c % 2), 0.3f * static_cast<float>(c), 0.4f * static_cast<float>(c / 2)});
      if (c % 2 == 0)
        part->AddComponent<pel::BoxCollider>();
      else
        part->AddComponent<pel::SphereCollider>()->SetRadius(0.4f);
    }
  }

  auto* go = pel::GameObject::Create("Preview");
  auto* building = go->AddComponent<Building>();
  building->iBaseScore = 2;
  // Must be filled before the Step below, which builds the score table from it. Kinds 3, 4, 6 and
  // 7 are left out, so about half of the structures are of a listed kind.
  building->liBuildingInteraction = {{kinds[0], 2}, {kinds[1], -1}, {kinds[2], 3}, {kinds[5], 1}};
  building->liV3RangeOffset = {{0, 0, -1.5f}, {0, 0, 0}, {0, 0, 1.5f}};
  go->transform()->SetPosition({3, 0, -2});
  pel::Engine::Step();  // start builds the score table
  return building;
}

void BM_PreviewScoreThreePoints(benchmark::State& state) {
  Building* building = BuildIsland();
  std::vector<ScoreContributorData> contributors;
  // One call ahead of the loop takes any first-use cost, and the same vector then serves every
  // later call.
  int score = building->UpdateIncomeFeedback(contributors);
  for (auto _ : state) {
    score = building->UpdateIncomeFeedback(contributors);
    benchmark::DoNotOptimize(score);
  }
  state.counters["contributors"] = static_cast<double>(contributors.size());
  state.counters["score"] = score;
  pel::Engine::Reset();
}
BENCHMARK(BM_PreviewScoreThreePoints)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

/// The three sphere queries alone, to show what the score adds on top of the collision queries.
void BM_ThreeSphereQueriesOnly(benchmark::State& state) {
  Building* building = BuildIsland();
  const pel::LayerMask mask = ProximityManager::singleton->layerMaskStructures;
  std::vector<pel::Collider*> hits;
  size_t total = 0;
  for (auto _ : state) {
    // Cleared each round so the counter shows the hits of one round, not of the whole run. A
    // collider inside two of the spheres counts twice.
    total = 0;
    for (const pel::Vector3& p : building->LiFRangeOffsetPos()) total += static_cast<size_t>(pel::Physics::OverlapSphere(p, building->FRange(), hits, mask));
    benchmark::DoNotOptimize(total);
  }
  state.counters["hits"] = static_cast<double>(total);
  pel::Engine::Reset();
}
BENCHMARK(BM_ThreeSphereQueriesOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
