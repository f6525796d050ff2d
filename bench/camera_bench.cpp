// The camera rig's per-frame update on the game scene (at rest, panning and turning with keys, and
// in the middle of a drag), and the per-frame cost of ten flying flocks of eight birds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "feedback/camera_controller.h"
#include "game/local_game_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/core.h"
#include "platform/input/input.h"

namespace {

double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The controller's frame step, reached the way the engine reaches it.
struct ControllerStep : CameraController {
  static void Run(CameraController* c) { (c->*(&ControllerStep::Update))(); }
};

enum Mode { kRest = 0, kKeys = 1, kDrag = 2 };

void BM_CameraControllerFrame(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  pel::Engine::Reset();
  pel::InputInjector::SetScreenSize(1280, 720);
  if (!pel::AssetDatabase::Main().LoadScene("scenes/game")) {
    state.SkipWithError("the game scene does not load");
    return;
  }
  CameraController* cc = CameraController::singleton.get();
  // Start-up brings the island in through a transition; the camera takes input after it.
  pel::Engine::Step();
  for (int i = 0; i < 5000 && cc->BInTransition(); ++i) pel::Engine::Step();
  LocalGameManager::singleton->StartRound();
  pel::Engine::Step(120);
  UiBuildingButtonManager::singleton->SetGoSelectedButton(nullptr);
  if (cc->BInTransition()) {
    state.SkipWithError("the start-up transition does not end");
    return;
  }
  if (mode == kKeys) {
    pel::InputInjector::PressKey(pel::KeyCode::W);
    pel::InputInjector::PressKey(pel::KeyCode::E);
  } else if (mode == kDrag) {
    pel::InputInjector::MoveMouse({640, 380});
    pel::Engine::Step();
    pel::InputInjector::PressMouse(pel::MouseButton::Left);
    pel::Engine::Step();
    pel::InputInjector::MoveMouse({700, 380});
  }
  pel::Engine::Step(2);
  std::vector<double> times;
  float wobble = 1;
  for (auto _ : state) {
    if (mode == kDrag) {
      // Keep the drag moving back and forth, so every frame pans.
      wobble = -wobble;
      pel::InputInjector::MoveMouseBy({8 * wobble, 3 * wobble});
      pel::Engine::Step();
    }
    const auto t0 = std::chrono::steady_clock::now();
    ControllerStep::Run(cc);
    const auto t1 = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  state.counters["median_us"] = Median(times);
  state.counters["panned"] = glm::length(cc->transform()->position()) > 0.01f;
  pel::Engine::Reset();
}
BENCHMARK(BM_CameraControllerFrame)
    ->Arg(kRest)->Arg(kKeys)->Arg(kDrag)
    ->ArgName("rest0_keys1_drag2")->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Ten flocks of eight birds in flight: their wing beats, the flight and the transforms, one frame.
void BM_TenFlocksOfEightBirds(benchmark::State& state) {
  const int flocks = static_cast<int>(state.range(0));
  pel::Engine::Reset();
  auto gulls = pel::AssetDatabase::Main().LoadTemplate("prefabs/birds/gulls_a");
  if (!gulls) {
    state.SkipWithError("no bird group template");
    return;
  }
  pel::Engine::Step(10);
  std::vector<double> empty;
  for (int i = 0; i < 200; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    pel::Engine::Step();
    empty.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  for (int i = 0; i < flocks; ++i)
    pel::Instantiate(*gulls, pel::Vector3(i * 3.0f, 6, -20), pel::Euler(0, 10.0f * i, 0));
  pel::Engine::Step(2);
  std::vector<double> times;
  int frames = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    pel::Engine::Step();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    // Flocks live 14 s: start fresh ones before they vanish.
    if (++frames % 600 == 0) {
      pel::Engine::Reset();
      for (int i = 0; i < flocks; ++i)
        pel::Instantiate(*pel::AssetDatabase::Main().LoadTemplate("prefabs/birds/gulls_a"), pel::Vector3(i * 3.0f, 6, -20),
                         pel::Euler(0, 10.0f * i, 0));
      pel::Engine::Step(2);
    }
  }
  state.counters["frame_median_us"] = Median(times);
  state.counters["empty_frame_median_us"] = Median(empty);
  pel::Engine::Reset();
}
BENCHMARK(BM_TenFlocksOfEightBirds)->Arg(10)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
