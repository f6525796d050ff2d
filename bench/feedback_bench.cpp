// The placement feedback's per-frame work on the game scene: range sphere and labels of a preview with
// many counted neighbours, moving a little every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "buildings/building.h"
#include "feedback/feedback_manager.h"
#include "game/local_game_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace {

// Drives the real game scene to a state where a house preview stands among many trees, then times
// the feedback update for that preview. Setup goes through the same steps as play: load, start the
// round, wait for the bar, select a building, tap the spot. In the loop the preview moves and its
// income is rescored before the clock starts, so the median covers UpdateBuildingPreview alone.
double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  // Only the middle element is put in its sorted place, which reorders the caller's vector. An
  // even count gives the upper middle: 3000 samples read index 1500.
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_PreviewLabelsWithManyNeighbours(benchmark::State& state) {
  const int neighbours = static_cast<int>(state.range(0));
  pel::Engine::Reset();
  pel::InputInjector::SetScreenSize(1280, 720);
  if (!pel::AssetDatabase::Main().LoadScene("scenes/game")) {
    state.SkipWithError("the game scene does not load");
    return;
  }
  FeedbackManager* feedback = FeedbackManager::singleton.get();
  UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  pel::Engine::Step();
  LocalGameManager::singleton->StartRound();  // the game opens on the menu; play as its button does
  pel::Engine::Step();
  // Waits for the button transitions to end, but for 600 frames at most, so a transition that
  // never ends cannot hang the run.
  for (int i = 0; i < 600 && feedback->IButtonsInTransition() > 0; ++i) pel::Engine::Step();
  pel::Engine::Step(40);

  // A ring of trees around the spot, every one of them counted by a house (+1 each).
  const pel::Vector3 spot(0.5f, 0.6f, -1.0f);
  pel::GameObject* tree = pel::AssetDatabase::Main().LoadTemplate("prefabs/nature/tree").value();
  for (int i = 0; i < neighbours; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(neighbours);
    // Radii cycle through 1.4, 2.0 and 2.6. With 8 neighbours, i = 4 gives half a turn and radius
    // 2.0, so that tree stands 2 units from the spot along negative x.
    const float r = 1.4f + 0.6f * static_cast<float>(i % 3);
    pel::Instantiate(tree, spot + pel::Vector3(r * std::cos(a), 0, r * std::sin(a)), pel::IdentityRotation());
  }
  UiBuildingButton* house = nullptr;
  // The loop has no break, so the last button whose resource is named "House" is the one selected.
  for (const auto& b : controller->liBuildingButtonsExisting)
    if (b && b->goResourceBuilding && b->goResourceBuilding->name == "House") house = b.get();
  controller->SetGoSelectedButton(house);
  pel::Engine::Step();
  // One tap on the spot places the preview there.
  const pel::Vector3 s = pel::Camera::main()->WorldToScreenPoint(spot);
  // Move, press and release are each followed by a step, so the game sees them in separate frames
  // as one tap.
  pel::InputInjector::MoveMouse({s.x, s.y});
  pel::Engine::Step();
  pel::InputInjector::PressMouse(pel::MouseButton::Left);
  pel::Engine::Step();
  pel::InputInjector::ReleaseMouse(pel::MouseButton::Left);
  pel::Engine::Step(3);
  Building* preview = controller->GoBuildingPreview()->GetComponent<Building>();

  std::vector<double> times;
  double angle = 0;
  int shown = 0;
  for (auto _ : state) {
    angle += 0.05;
    // The preview circles the spot at radius 0.05, turning 0.05 radians per pass: about 0.0025
    // units a frame and some 126 frames a turn.
    preview->transform()->SetPosition(spot + pel::Vector3(0.05f * std::cos(angle), 0, 0.05f * std::sin(angle)));
    // Rescoring comes first because the list passed here is the one counted as labels below. It
    // runs before t0, so it adds to the benchmark's own time but not to median_us.
    controller->iScorePreview = preview->UpdateIncomeFeedback(controller->liScoreContributorsPreview);
    const auto t0 = std::chrono::steady_clock::now();
    feedback->UpdateBuildingPreview();
    const auto t1 = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    shown = static_cast<int>(controller->liScoreContributorsPreview.size());
  }
  state.counters["median_us"] = Median(times);
  state.counters["labels"] = shown;
  pel::Engine::Reset();
}
BENCHMARK(BM_PreviewLabelsWithManyNeighbours)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
