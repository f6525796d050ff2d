// The placement controller's per-frame work with a preview moving over a full island, and coins in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "buildings/building.h"
#include "buildings/proximity_manager.h"
#include "buildings/structure_id.h"
#include "feedback/coin_manager.h"
#include "feedback/input_manager.h"
#include "game/local_game_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace {

// Times two workloads on scenes built in code: one controller update while the pointer circles
// over a crowded island, and one engine step while many coin routines run. Each benchmark resets
// the engine, builds its scene and steps it before the state loop, so set-up stays out of the
// measurement. The controller case also keeps its own clock around the update and reports a
// median, because the loop time includes moving the pointer and counting results.
constexpr int kGround = 8;
constexpr int kBuildings = 500;
constexpr int kTrees = 1500;  // with the buildings' boxes: 2,000 colliders besides the ground
constexpr float kHalf = 50;

/// Exposes one frame of the controller's own work.
class TimedController : public UiBuildingButtonManager {
 public:
  void Tick() { Update(); }
};

pel::GameObject* Template(const char* path) { return pel::AssetDatabase::Main().LoadTemplate(path).value(); }

// Reorders v in place, so the samples lose their time order. With an even count it returns the
// upper of the two middle values: 4 samples give index 2. An empty v returns 0, since there is no
// element to read.
double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_ControllerUpdateOverFullIsland(benchmark::State& state) {
  pel::Engine::Reset();
  // The fixed seed gives the same spots and angles on every run, which keeps timings and
  // valid_share comparable.
  pel::Random::InitState(99);
  auto* ground = pel::GameObject::Create("Ground");
  ground->layer = kGround;
  auto* box = ground->AddComponent<pel::BoxCollider>();
  // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the height at which
  // spot() places everything.
  box->SetCenter({0, -0.5f, 0});
  box->SetSize({2 * kHalf, 1, 2 * kHalf});
  pel::GameObject* managers = pel::GameObject::Create("Managers");
  auto* gm = managers->AddComponent<LocalGameManager>();
  managers->AddComponent<ProximityManager>()->layerMaskStructures =
      pel::LayerMask::Of({9, 10, 11});
  auto* input = managers->AddComponent<InputManager>();
  auto* controller = managers->AddComponent<TimedController>();
  controller->lmPlacementRay = pel::LayerMask::Layer(kGround);
  controller->liFSnapStepIterations = {1.0f, 0.5f, 0.25f};
  controller->liFSnapStepDirections = {0, 60, -60, 120, -120, 180};
  controller->liFSnapStepSize = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};

  pel::GameObject* house = Template("prefabs/buildings/house");
  pel::GameObject* tree = Template("prefabs/nature/tree");
  pel::GameObject* flowers = Template("prefabs/nature/flowers");
  const auto spot = [] { return pel::Vector3(pel::Random::Range(-kHalf, kHalf), 0, pel::Random::Range(-kHalf, kHalf)); };
  for (int i = 0; i < kBuildings; ++i) {
    pel::GameObject* b = pel::Instantiate(house, spot(), pel::Euler(0, pel::Random::Range(0.0f, 360.0f), 0));
    b->GetComponent<Building>()->SelectVariation(-1);
    b->GetComponent<Building>()->PlaceQuick();
  }
  // Every fifth object is flowers: 300 flowers and 1,200 trees.
  for (int i = 0; i < kTrees; ++i) pel::Instantiate(i % 5 == 0 ? flowers : tree, spot(), pel::IdentityRotation());
  gm->AddBuildingToInventory(house, 3);
  auto* button = pel::GameObject::Create("Button")->AddComponent<UiBuildingButton>();
  button->goResourceBuilding = house;
  // This step lets the new components start before the button is selected; the second one puts the
  // selection through a full frame before timing.
  pel::Engine::Step();
  controller->SetGoSelectedButton(button);
  pel::Engine::Step();

  // The preview walks a circle through the crowd: valid and invalid spots, slides and scores.
  std::vector<double> times;
  int valid = 0, frames = 0;
  double angle = 0;
  for (auto _ : state) {
    // At radius 30 the pointer moves about 0.39 units a frame. The fixed 3,000 iterations turn it
    // 39 radians, a little over six rounds, so each run visits the same points.
    angle += 0.013;
    const pel::Vector3 p(static_cast<float>(30 * std::cos(angle)), 0, static_cast<float>(30 * std::sin(angle)));
    controller->mouseposition = p;
    // The ray starts 20 above and 10 behind p and falls 2 for each 1 forward, so it meets the
    // ground exactly at p. Ray and mouseposition must agree on the spot.
    input->inputDataCurrent.rayPointerToWorld = pel::Ray{p + pel::Vector3(0, 20, -10), pel::Vector3(0, -2, 1)};
    const auto t0 = std::chrono::steady_clock::now();
    controller->Tick();
    const auto t1 = std::chrono::steady_clock::now();
    // Stored after t1 is taken, so growth of the vector is not part of any sample.
    times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    valid += controller->BBuildingPlacable();
    ++frames;
  }
  state.counters["median_us"] = Median(times);
  state.counters["valid_share"] = frames ? static_cast<double>(valid) / frames : 0;
  pel::Engine::Reset();
}
BENCHMARK(BM_ControllerUpdateOverFullIsland)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_CoinsInFlight(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  pel::Engine::Reset();
  pel::GameObject* coinTemplate = Template("prefabs/feedback/coin_positive");
  auto* coins = pel::GameObject::Create("Coins")->AddComponent<CoinManager>();
  auto* anchor = pel::GameObject::Create("Anchor");
  anchor->transform()->SetPosition({0, 12, -15});
  coins->transCoinTargetPosInUI = anchor->transform();
  coins->acCoinToBarXZ = pel::Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
  coins->acCoinToBarY = pel::Curve({{0, 0, 0, 2.6f}, {1, 1, 0, 0}});
  pel::Engine::Step();
  for (int i = 0; i < n; ++i) {
    // Coins start on a grid 20 wide, using integer division for the row: coin 45 starts at x = 5,
    // z = 2.
    pel::GameObject* coin =
        pel::Instantiate(coinTemplate, pel::Vector3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20)),
                         pel::IdentityRotation());
    coins->liGoCurrentCointPrefabs.push_back(coin);
    // Long flights, so every coin is still flying in every measured frame.
    coins->StartRoutine(coins->MoveCoin(coin->transform(), anchor->transform(), 1e6f, &coins->acCoinToBarXZ,
                                        &coins->acCoinToBarY, &coins->acCoinToBarXZ, true, true, nullptr));
  }
  pel::Engine::Step();
  for (auto _ : state) pel::Engine::Step();
  // Read from the manager's list after the loop, so it reports the coins still listed then and not
  // just n.
  state.counters["coins"] = static_cast<double>(coins->liGoCurrentCointPrefabs.size());
  pel::Engine::Reset();
}
BENCHMARK(BM_CoinsInFlight)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
