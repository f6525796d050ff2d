// The tooltip's per-frame cost on a full island (500 buildings from the content's templates, 3,000
// natural structures): a frame with the world pointer ray against the same frame without it, and
// the score-table text of the building with the longest table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "buildings/building.h"
#include "buildings/world_pointer_events.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace {

// Measures the tooltip at three depths: a whole engine frame with or without the pointer
// component, the raycast and handler look-up alone, and the building of the text. The first two
// share BuildIsland, which returns false after marking the state as skipped; the caller must then
// return before its loop. Both sweep the pointer over the same pixels, so their results describe
// the same path across the island. The text case needs no scene.
constexpr int kBuildings = 500, kNature = 3000;

const char* const kBuildingTemplates[] = {"house", "mansion", "market", "fountain", "garden", "lumberjack",
                                          "sawmill", "quarry", "farm", "windmill", "bakery", "temple"};
const char* const kNatureTemplates[] = {"tree", "tree_b", "pine", "rock_small", "rock_large", "flowers"};

// Uses no random numbers: every position and angle follows from the index, so both pointer
// settings get the same island.
bool BuildIsland(benchmark::State& state, bool pointer) {
  pel::Engine::Reset();
  pel::InputInjector::SetScreenSize(1280, 720);
  pel::GameObject* camera = pel::GameObject::Create("Camera");
  camera->tag = "MainCamera";
  camera->transform()->SetPosition({0, 34, -58});
  camera->transform()->SetRotation(pel::Euler(38, 0, 0));
  camera->AddComponent<pel::Camera>()->fieldOfView = 50;
  pel::GameObject* ground = pel::GameObject::Create("Ground");
  ground->layer = 8;
  ground->AddComponent<pel::BoxCollider>()->SetSize({160, 1, 160});
  // Puts the top of the box, which is 1 high, at y = 0, where the structures stand. It reaches 80
  // units each way, beyond the outermost natural structure at 75.
  ground->transform()->SetPosition({0, -0.5f, 0});
  std::vector<const pel::GameObject*> buildings, nature;
  for (const char* n : kBuildingTemplates) {
    auto t = pel::AssetDatabase::Main().LoadTemplate(std::string("prefabs/buildings/") + n);
    if (!t) {
      state.SkipWithError(t.error().c_str());
      return false;
    }
    buildings.push_back(*t);
  }
  for (const char* n : kNatureTemplates) {
    auto t = pel::AssetDatabase::Main().LoadTemplate(std::string("prefabs/nature/") + n);
    if (!t) {
      state.SkipWithError(t.error().c_str());
      return false;
    }
    nature.push_back(*t);
  }
  for (int i = 0; i < kBuildings; ++i) {
    // Fills rows of 23 plots, 3 units apart, with integer division giving the row: building 0
    // stands at (-33, -33), building 499 at (15, 30). Facing cycles through quarter turns.
    pel::GameObject* b = pel::Instantiate(buildings[static_cast<size_t>(i) % buildings.size()], nullptr,
                                          {(i % 23 - 11) * 3.0f, 0, (i / 23 - 11) * 3.0f}, pel::Euler(0, 90.0f * (i % 4), 0));
    // A template without a Building on its root is still placed, just without a variation chosen.
    if (Building* building = b->GetComponent<Building>()) building->SelectVariation(0);
  }
  for (int i = 0; i < kNature; ++i) {
    // Each structure is turned about 137.5 degrees from the one before, which spreads them around
    // the ring instead of lining them up. The radius runs from 36 to 75, so the ring passes
    // outside the middle of the grid's sides but overlaps its corners, about 47 from the centre.
    const float a = static_cast<float>(i) * 2.39996f, r = 36 + static_cast<float>(i % 40);
    pel::Instantiate(nature[static_cast<size_t>(i) % nature.size()], nullptr, {r * std::cos(a), 0, r * std::sin(a)},
                     pel::Euler(0, static_cast<float>(i * 37 % 360), 0));
  }
  // Added only on request, so the two frame timings differ by this component's work alone.
  if (pointer) {
    auto* events = pel::GameObject::Create("Pointer")->AddComponent<WorldPointerEvents>();
    events->lmPointerTargets = pel::LayerMask::GetMask({"Ground", "Water", "Building", "Structure", "Wall"});
  }
  pel::Engine::Step(2);
  return true;
}

/// A frame of the island with the pointer sweeping over the buildings (arg 1) or without the ray (arg 0).
void BM_IslandFrameWithWorldPointer(benchmark::State& state) {
  if (!BuildIsland(state, state.range(0) != 0)) return;
  int frame = 0;
  for (auto _ : state) {
    // The mouse moves before the step, so that frame already sees the new position. x runs from
    // 400 to 879 and wraps after 480 frames.
    pel::InputInjector::MoveMouse({400.0f + static_cast<float>(frame++ % 480), 300});
    pel::Engine::Step();
  }
  pel::Engine::Reset();
}
BENCHMARK(BM_IslandFrameWithWorldPointer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The ray alone: the main camera through the pointer onto the island, then the handler above the hit.
void BM_WorldPointerRay(benchmark::State& state) {
  // Built without the pointer component, and the loop never steps the engine, so the scene and
  // camera stay still and only the ray changes.
  if (!BuildIsland(state, false)) return;
  const pel::LayerMask mask = pel::LayerMask::GetMask({"Ground", "Water", "Building", "Structure", "Wall"});
  const pel::Camera* camera = pel::Camera::main();
  int frame = 0, hits = 0;
  for (auto _ : state) {
    const pel::Vector3 pointer(400.0f + static_cast<float>(frame++ % 480), 300, 0);
    const auto hit = pel::Physics::Raycast(camera->ScreenPointToRay(pointer), pel::Physics::kInfinity, mask);
    // Adds 1 when a handler is found from the hit object; a miss, or a hit without a handler, adds
    // 0. The counter below is thus a share between 0 and 1.
    if (hit && hit->collider) hits += pel::GetEventHandler<pel::IPointerEnterHandler>(hit->collider->gameObject()) != nullptr;
  }
  state.counters["on a building"] = static_cast<double>(hits) / static_cast<double>(frame);
  pel::Engine::Reset();
}
BENCHMARK(BM_WorldPointerRay)->Unit(benchmark::kMicrosecond);

void BM_HouseTooltipText(benchmark::State& state) {
  pel::Engine::Reset();
  auto t = pel::AssetDatabase::Main().LoadTemplate("prefabs/buildings/house");
  if (!t) {
    state.SkipWithError(t.error().c_str());
    return;
  }
  // Reads the component on the template itself, so no instance is created and no engine step runs.
  const Building* house = (*t)->GetComponent<Building>();
  size_t length = 0;
  for (auto _ : state) {
    // The string is made and destroyed in every iteration, so its allocation is part of the
    // measured time.
    std::string text = house->GenerateTooltip();
    length = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["chars"] = static_cast<double>(length);
  pel::Engine::Reset();
}
BENCHMARK(BM_HouseTooltipText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
