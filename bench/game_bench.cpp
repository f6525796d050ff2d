// The whole game headless: a frame of the game scene on a generated island with 500 placed
// buildings and a preview following the pointer, by phase; and the start to the first menu frame.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/local_game_manager.h"
#include "islands/island_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/core.h"
#include "platform/core/frame_stats.h"
#include "platform/core/stopwatch.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/frustum.h"
#include "platform/render/ui_draw.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_camera_space_helper.h"
#include "ui/ui_canvas_manager.h"

namespace {

constexpr int kBuildings = 500;

pel::GameObject* FindUnder(pel::Transform* t, const std::string& name) {
  if (t->gameObject()->name == name) return t->gameObject();
  for (pel::Transform* c : t->children())
    if (pel::GameObject* go = FindUnder(c, name)) return go;
  return nullptr;
}
pel::GameObject* Find(const std::string& name) {
  for (pel::GameObject* root : pel::SceneManager::GetActiveScene()->roots())
    if (pel::GameObject* go = FindUnder(root->transform(), name)) return go;
  return nullptr;
}
pel::Vector2 ScreenOfUi(const pel::GameObject* go) {
  const auto* rect = dynamic_cast<const pel::RectTransform*>(go->transform());
  pel::Vector3 c[4];
  rect->GetWorldCorners(c);
  pel::Vector3 s = pel::UICameraSpaceHelper::CanvasPointToScreenPoint((c[0] + c[2]) * 0.5f);
  return {s.x, s.y};
}
void Click(pel::Vector2 p) {
  pel::InputInjector::MoveMouse(p);
  pel::Engine::Step();
  pel::InputInjector::PressMouse(pel::MouseButton::Left);
  pel::Engine::Step();
  pel::InputInjector::ReleaseMouse(pel::MouseButton::Left);
  pel::Engine::Step();
}
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}
long ResidentKiB() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

/// Loads the game scene and waits for the menu; false when it never shows.
bool StartToMenu() {
  pel::Engine::Reset();
  pel::Random::InitState(7);
  pel::InputInjector::SetScreenSize(1280, 720);
  if (!pel::AssetDatabase::Main().LoadScene("scenes/game")) return false;
  for (int i = 0; i < 20000; ++i) {
    pel::Engine::Step();
    UiCanvasManager* ui = UiCanvasManager::singleton.get();
    if (ui && ui->cnvs->enabled() && IslandManager::singleton && IslandManager::singleton->BCreateNewIslandDone())
      return true;
  }
  return false;
}

void BM_GameFrameWith500Buildings(benchmark::State& state) {
  if (!StartToMenu()) {
    state.SkipWithError("the game scene did not reach its menu");
    return;
  }
  Click(ScreenOfUi(Find("Play")));
  // 500 buildings of the sandbox list, standing on the island where a ray from above meets it.
  LocalGameManager* gm = LocalGameManager::singleton.get();
  UiBuildingButtonManager* bar = UiBuildingButtonManager::singleton.get();
  std::vector<pel::GameObject*> kinds;
  for (const auto& k : gm->sandboxBuldings)
    if (k) kinds.push_back(k.get());
  if (kinds.empty() || !bar->transBuildingParent) {
    state.SkipWithError("no building kinds in the scene");
    return;
  }
  pel::Random::InitState(11);
  int placed = 0;
  for (int tries = 0; placed < kBuildings && tries < kBuildings * 20; ++tries) {
    pel::Vector3 top(pel::Random::Range(-30.0f, 30.0f), 80, pel::Random::Range(-30.0f, 30.0f));
    pel::RaycastHit hit;
    if (!pel::Physics::Raycast(top, {0, -1, 0}, hit, 200, bar->lmPlacementRay)) continue;
    pel::GameObject* b = pel::Instantiate(kinds[static_cast<size_t>(placed) % kinds.size()],
                                          bar->transBuildingParent.get(), hit.point,
                                          pel::Euler(0, pel::Random::Range(0.0f, 360.0f), 0));
    b->name = "Bench Building";
    ++placed;
  }
  pel::Engine::Step(5);
  // A preview follows the pointer, as while a player looks for a spot.
  for (const auto& b : bar->liBuildingButtonsExisting)
    if (b && b->gameObject()->activeInHierarchy()) {
      Click(ScreenOfUi(b->gameObject()));
      break;
    }
  std::vector<double> total, update, routines, animate, late, render, end, collision, ui, drawList;
  // Headless frames draw nothing, so the UI's layout and batching and the camera's draw list are
  // built here after each frame, as the window's render step builds them.
  pel::UiDrawList uiList;
  pel::DrawList cameraList;
  pel::Camera* cam = pel::Camera::main();
  int frame = 0;
  for (auto _ : state) {
    float t = static_cast<float>(frame++) * 0.05f;
    pel::InputInjector::MoveMouse({640 + 300 * std::cos(t), 400 + 150 * std::sin(t)});
    pel::Stopwatch w;
    w.Start();
    pel::Engine::Step();
    pel::Stopwatch u;
    u.Start();
    uiList.Clear();
    pel::UiDraw::OnDraw().Invoke(uiList);
    ui.push_back(u.elapsedMilliseconds());
    pel::Stopwatch d;
    d.Start();
    pel::DrawList::Options o;
    o.cull = pel::Frustum::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
    o.layers = cam->cullingMask;
    o.eye = cam->transform()->position();
    pel::DrawList::Build(o, cameraList);
    drawList.push_back(d.elapsedMilliseconds());
    total.push_back(w.elapsedMilliseconds());
    const pel::FrameStats& s = pel::FrameStats::Current();
    update.push_back(s.updateMs);
    routines.push_back(s.routinesMs);
    animate.push_back(s.animateMs);
    late.push_back(s.lateUpdateMs);
    render.push_back(s.renderMs);
    end.push_back(s.endOfFrameMs);
    collision.push_back(s.collisionSyncMs);
  }
  state.counters["buildings"] = placed;
  state.counters["visible_items"] = static_cast<double>(cameraList.instances.size());
  state.counters["median_ms"] = Median(total);
  state.counters["update_ms"] = Median(update);
  state.counters["routines_ms"] = Median(routines);
  state.counters["animators_ms"] = Median(animate);
  state.counters["late_update_ms"] = Median(late);
  state.counters["render_step_ms"] = Median(render);
  state.counters["end_of_frame_ms"] = Median(end);
  state.counters["physics_sync_ms"] = Median(collision);
  state.counters["ui_ms"] = Median(ui);
  state.counters["draw_lists_ms"] = Median(drawList);
  state.counters["rss_MiB"] = static_cast<double>(ResidentKiB()) / 1024.0;
}

/// Each iteration starts a fresh process (forked before any scene exists) and times it from the
/// start to the first frame that shows the menu.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
  std::vector<double> times;
  for (auto _ : state) {
    int fd[2];
    if (pipe(fd) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(fd[0]);
      pel::Stopwatch w;
      w.Start();
      double ms = StartToMenu() ? w.elapsedMilliseconds() : -1;
      if (write(fd[1], &ms, sizeof ms) != sizeof ms) _exit(1);
      _exit(0);
    }
    close(fd[1]);
    double ms = -1;
    if (read(fd[0], &ms, sizeof ms) != sizeof ms) ms = -1;
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms < 0) {
      state.SkipWithError("the menu never showed");
      return;
    }
    times.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["median_ms"] = Median(times);
}
// The start runs first, while this process has loaded no content, so every start is cold.
BENCHMARK(BM_StartToFirstMenuFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameWith500Buildings)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
