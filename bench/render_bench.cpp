// A full island of the content's own templates (3,000 natural structures, 500 buildings, each
// with its own components and materials): the draw-list gather of both passes (camera and
// shadow casters) against a fresh look at every renderer, an idle headless frame, and whole
// frames drawn by the GLES3 renderer at 1280 x 720 into a hidden window (run it under xvfb-run
// for Mesa's software renderer).
#include <benchmark/benchmark.h>

#include "rendered_frames.h"

#include <chrono>
#include <string>
#include <vector>

#include "platform/app/window_session.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/mesh_kit.h"
#include "platform/core/core.h"
#include "platform/core/frame_stats.h"
#include "platform/render/camera.h"
#include "platform/render/detail/shadow_fit.h"
#include "platform/render/draw_list.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace pel {
namespace {

constexpr int kNature = 3000, kBuildings = 500;
constexpr float kIslandRadius = 70;

const char* const kNatureTemplates[] = {
    "flowers", "flowers_b", "gold_vein", "gold_vein_b", "grass_tuft", "grass_tuft_b", "palm", "palm_b",
    "pine", "pine_b", "pine_c", "rock_large", "rock_large_b", "rock_large_c", "rock_small", "rock_small_b",
    "rock_small_c", "ruin", "ruin_b", "snowy_pine", "snowy_pine_b", "tree", "tree_b", "tree_c"};
const char* const kBuildingTemplates[] = {
    "ancient_statue", "bakery", "bath_house", "circus", "farm", "field", "fisher", "fountain", "garden",
    "gold_mine", "house", "jeweller", "lighthouse", "lumberjack", "mansion", "market", "quarry", "sawmill",
    "snow_cabin", "stonemason", "temple", "watchtower", "windmill"};

/// A small fixed sequence of its own, so the scene is the same on every run.
struct Lcg {
  uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

struct Island {
  int renderers = 0;
  int components = 0;
  std::string error;
};

/// The island plate, 500 buildings on a grid in the middle and 3,000 natural structures
/// scattered over the rest, with the game's camera height and a shadowing sun.
Island BuildIsland(int antiAliasing, bool shadows) {
  Island out;
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.8f, 0.88f, 0.93f, 1};
  RenderSettings::fogStartDistance = 60;
  RenderSettings::fogEndDistance = 160;
  QualitySettings::antiAliasing = antiAliasing;
  QualitySettings::shadowResolution = ShadowResolution::High;
  QualitySettings::shadowDistance = 90;

  GameObject* camGo = GameObject::Create("Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0, 34, -58});
  camGo->transform()->SetRotation(Euler(38, 0, 0));
  camGo->AddComponent<Camera>()->fieldOfView = 50;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Euler(47, -68, 0));
  sun->AddComponent<Light>()->shadows = shadows ? LightShadows::Soft : LightShadows::None;

  KitIslandParams ip;
  ip.radius = kIslandRadius;
  GameObject* ground = GameObject::Create("Island");
  auto mat = [](Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
  };
  ground->AddComponent<MeshFilter>()->SetSharedMesh(KitIsland(ip).ToMesh("island"));
  ground->AddComponent<MeshRenderer>()->SetSharedMaterials(
      {mat({0.63f, 0.8f, 0.52f, 1}), mat({0.6f, 0.58f, 0.55f, 1}), mat({0.94f, 0.86f, 0.68f, 1})});

  auto load = [&](const std::string& path) -> const GameObject* {
    auto t = AssetDatabase::Main().LoadTemplate(path);
    if (!t) {
      out.error = "cannot load " + path;
      return nullptr;
    }
    return t.value();
  };
  std::vector<const GameObject*> nature, buildings;
  for (const char* n : kNatureTemplates)
    if (const GameObject* t = load(std::string("prefabs/nature/") + n)) nature.push_back(t);
  for (const char* n : kBuildingTemplates)
    if (const GameObject* t = load(std::string("prefabs/buildings/") + n)) buildings.push_back(t);
  if (!out.error.empty()) return out;

  Lcg rng;
  // Buildings: a 23 x 22 grid (less some) of 3 m plots in the middle.
  for (int i = 0; i < kBuildings; ++i) {
    Vector3 p((i % 23 - 11) * 3.0f, ip.cliffHeight, (i / 23 - 11) * 3.0f);
    Instantiate(buildings[static_cast<size_t>(i) % buildings.size()], nullptr, p, Euler(0, 90.0f * (i % 4), 0));
  }
  // Nature: anywhere on the plate outside the building grid.
  for (int i = 0; i < kNature;) {
    float x = (rng.Next() * 2 - 1) * kIslandRadius, z = (rng.Next() * 2 - 1) * kIslandRadius;
    if (x * x + z * z > kIslandRadius * kIslandRadius * 0.85f || (std::abs(x) < 35 && std::abs(z) < 35)) continue;
    Instantiate(nature[static_cast<size_t>(i) % nature.size()], nullptr, {x, ip.cliffHeight, z},
                Euler(0, rng.Next() * 360, 0));
    ++i;
  }
  for (GameObject* root : SceneManager::GetActiveScene()->roots())
    for (GameObject* go : root->Hierarchy()) {
      out.components += static_cast<int>(go->components().size());
      for (MeshRenderer* r : go->GetComponents<MeshRenderer>()) out.renderers += r->isActiveAndEnabled() ? 1 : 0;
    }
  return out;
}

bool Prepare(benchmark::State& state, int antiAliasing, bool shadows) {
  Engine::Reset();
  Island island = BuildIsland(antiAliasing, shadows);
  if (!island.error.empty()) {
    state.SkipWithError(island.error.c_str());
    Engine::Reset();
    return false;
  }
  state.counters["renderers"] = island.renderers;
  state.counters["components"] = island.components;
  Engine::Step();
  return true;
}

/// The camera's view and the shadow casters, as the renderer gathers them each frame.
struct Views {
  DrawList::Options camera, casters;
};
Views FrameViews() {
  Camera* cam = Camera::main();
  Views v;
  v.camera.cull = Frustum::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
  v.camera.layers = cam->cullingMask;
  v.camera.eye = cam->transform()->position();
  detail::ShadowSetup s = detail::FitShadow(*cam, *Light::allLights().front(), QualitySettings::ShadowMapSize());
  v.casters = detail::ShadowCasterOptions(s);
  return v;
}

/// All CPU work of drawing a frame before the GL calls: both passes' gathers.
void BM_IslandDrawListsBothPasses(benchmark::State& state) {
  if (!Prepare(state, 0, true)) return;
  Views v = FrameViews();
  DrawList camera, casters;
  for (auto _ : state) {
    DrawList::Build(v.camera, camera);
    DrawList::Build(v.casters, casters);
    benchmark::DoNotOptimize(camera.instances.data());
    benchmark::DoNotOptimize(casters.instances.data());
  }
  state.counters["visible"] = static_cast<double>(camera.instances.size());
  state.counters["groups"] = static_cast<double>(camera.groups.size());
  state.counters["casters"] = static_cast<double>(casters.instances.size());
  Engine::Reset();
}
BENCHMARK(BM_IslandDrawListsBothPasses)->Unit(benchmark::kMillisecond);

/// The same two lists from a fresh look at every renderer (what the cache saves).
void BM_IslandDrawListsBothPassesFreshLook(benchmark::State& state) {
  if (!Prepare(state, 0, true)) return;
  Views v = FrameViews();
  for (auto _ : state) {
    std::vector<MeshRenderer*> all = FindObjectsOfType<MeshRenderer>();
    DrawList camera = DrawList::Build(all, v.camera);
    DrawList casters = DrawList::Build(all, v.casters);
    benchmark::DoNotOptimize(camera.instances.data());
    benchmark::DoNotOptimize(casters.instances.data());
  }
  Engine::Reset();
}
BENCHMARK(BM_IslandDrawListsBothPassesFreshLook)->Unit(benchmark::kMillisecond);

/// Both gathers after one building moved, each frame (a placement preview following the pointer).
void BM_IslandDrawListsWithOneMovingBuilding(benchmark::State& state) {
  if (!Prepare(state, 0, true)) return;
  Views v = FrameViews();
  GameObject* moving = SceneManager::GetActiveScene()->roots()[3];
  DrawList camera, casters;
  float t = 0;
  for (auto _ : state) {
    moving->transform()->SetPosition({std::sin(t) * 20, 2, std::cos(t) * 20});
    t += 0.01f;
    DrawList::Build(v.camera, camera);
    DrawList::Build(v.casters, casters);
    benchmark::DoNotOptimize(camera.instances.data());
  }
  Engine::Reset();
}
BENCHMARK(BM_IslandDrawListsWithOneMovingBuilding)->Unit(benchmark::kMillisecond);

/// A frame of the engine with nothing happening and nothing drawn (headless).
void BM_IslandIdleHeadlessFrame(benchmark::State& state) {
  if (!Prepare(state, 0, true)) return;
  for (auto _ : state) Engine::Step();
  Engine::Reset();
}
BENCHMARK(BM_IslandIdleHeadlessFrame)->Unit(benchmark::kMillisecond);

/// Whole frames through the GLES3 renderer; drawListMs is the renderer's own gather time.
void BM_IslandRender(benchmark::State& state) {
  if (!Prepare(state, static_cast<int>(state.range(0)), state.range(1) != 0)) return;
  RenderedFrames frames;
  if (!frames.Open(state)) {
    Engine::Reset();
    return;
  }
  double drawListMs = 0;
  for (auto _ : state) {
    FrameStats::Current() = {};
    Engine::Step();
    drawListMs += FrameStats::Current().drawListMs;
  }
  const RenderStats& s = frames.renderer().stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["drawListMs"] = drawListMs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Engine::Reset();
}
// Arguments: multisample count, soft shadows on (1) or off (0).
BENCHMARK(BM_IslandRender)
    ->ArgNames({"msaa", "shadows"})
    ->Args({4, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace pel

BENCHMARK_MAIN();
