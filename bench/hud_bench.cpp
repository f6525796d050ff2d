// The in-game HUD's per-frame UI cost on the game scene: 25 building buttons in the bar, the score
// and the pack progress changing every frame; layout, text and the draw list, timed per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "feedback/feedback_manager.h"
#include "game/local_game_manager.h"
#include "game/tutorial_manager.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/asset_database.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"
#include "ui/ui_canvas_manager.h"

namespace {

// Measures what the UI draw costs while the HUD's text keeps changing, at three screen sizes.
// Setup brings the game scene into play with a full building bar and collects the score text and
// the button texts. The timed loop edits two texts and rebuilds the draw list without stepping the
// engine, so no game logic runs between samples.
pel::GameObject* FindUnder(pel::Transform* t, const std::string& name) {
  if (t->gameObject()->name == name) return t->gameObject();
  // Depth first: a child's whole subtree is searched before its next sibling, so among equal names
  // the first in that order wins. Null means that no node matched.
  for (pel::Transform* c : t->children())
    if (pel::GameObject* go = FindUnder(c, name)) return go;
  return nullptr;
}

void BM_HudFrameWith25Buttons(benchmark::State& state) {
  pel::Engine::Reset();
  // The two benchmark arguments are width and height, set before the scene loads so that it starts
  // at the measured size.
  pel::InputInjector::SetScreenSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!pel::AssetDatabase::Main().LoadScene("scenes/game")) {
    state.SkipWithError("the game scene does not load");
    return;
  }
  // The start's load transition first (it sets the run's inventory), and a player past the tutorial.
  pel::Engine::Step();
  // The frame limit ends the wait even if the transition flag never clears; the check on the bar
  // further down then decides whether the state is usable.
  for (int i = 0; i < 5000 && SaveLoadManager::bInLoadTransition; ++i) pel::Engine::Step();
  TutorialManager::eTutorialState = TutorialManager::ETutorialState::DoneAndIgnore;
  LocalGameManager* gm = LocalGameManager::singleton.get();
  gm->StartRound();
  // Three of each sandbox kind go into the inventory, which is what fills the bar with buttons.
  for (pel::GameObject* kind : gm->sandboxBuldings) gm->AddBuildingToInventory(kind, 3);
  FeedbackManager* feedback = FeedbackManager::singleton.get();
  for (int i = 0; i < 1200 && feedback && feedback->IButtonsInTransition() > 0; ++i) pel::Engine::Step();
  pel::Engine::Step(90);
  int shown = 0;
  for (const auto& b : UiBuildingButtonManager::singleton->liBuildingButtonsExisting)
    shown += b && b->gameObject()->activeInHierarchy();
  // A bar with fewer buttons or another UI state would give a figure for a lighter screen, so the
  // run reports an error instead of a time.
  if (shown < 25 || UiCanvasManager::singleton->UIState() != UiCanvasManager::EUIState::InGamePlaying) {
    state.SkipWithError("the bar does not show 25 buttons in play");
    return;
  }
  pel::Transform* canvas = UiCanvasManager::singleton->transform();
  pel::Text* score = FindUnder(canvas, "HUD Score")->GetComponentInChildren<pel::Text>();
  std::vector<pel::Text*> counts;
  for (const auto& b : UiBuildingButtonManager::singleton->liBuildingButtonsExisting)
    for (pel::Text* t : b->gameObject()->GetComponentsInChildren<pel::Text>()) counts.push_back(t);

  pel::UiDrawList list;
  int frame = 0;
  std::vector<double> us;
  for (auto _ : state) {
    ++frame;
    // What changes in a busy frame: the score, one button's count.
    score->text = std::to_string(frame % 1000);
    // Takes the next text in turn on each pass and wraps at the end of the list, so one button
    // text is written per frame.
    pel::Text* c = counts[static_cast<size_t>(frame) % counts.size()];
    // Runs through 1 to 9: frame 8 writes 9 and frame 9 writes 1, so the count stays one digit
    // wide.
    c->text = std::to_string(frame % 9 + 1);
    // The clock starts after the text edits, so median_us holds only clearing and refilling the
    // list, including any layout that Draw does for the changed texts.
    const auto t0 = std::chrono::steady_clock::now();
    list.Clear();
    pel::UIRenderer::Draw(list);
    const auto t1 = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    benchmark::DoNotOptimize(list);
  }
  std::nth_element(us.begin(), us.begin() + static_cast<long>(us.size() / 2), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["buttons"] = shown;
}
BENCHMARK(BM_HudFrameWith25Buttons)->Args({800, 480})->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
