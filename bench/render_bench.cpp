// Frame time and draw calls for 1,000 kit buildings on an island at 1280 x 720, drawn by the GLES3
// renderer into a hidden window (run it under xvfb-run for Mesa's software renderer), with soft
// fog, and with or without soft shadows and 4x multisampling.
#include <benchmark/benchmark.h>

#include "platform/app/window_session.h"
#include "platform/content/asset_database.h"
#include "platform/content/mesh_kit.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace pel {
namespace {

MaterialPtr Mat(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  return m;
}

/// 1,000 buildings of three kinds (the content's kit meshes) in a 32 x 32 grid (less 24), on an
/// island plate.
void BuildScene(bool ownMaterialCopies, int antiAliasing, bool shadows) {
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.8f, 0.88f, 0.93f, 1};
  RenderSettings::fogStartDistance = 60;
  RenderSettings::fogEndDistance = 160;
  QualitySettings::antiAliasing = antiAliasing;
  QualitySettings::shadowResolution = ShadowResolution::High;
  QualitySettings::shadowDistance = 90;

  GameObject* camGo = GameObject::Create("Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0, 38, -48});
  camGo->transform()->SetRotation(Euler(40, 0, 0));
  camGo->AddComponent<Camera>()->fieldOfView = 50;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Euler(47, -68, 0));
  sun->AddComponent<Light>()->shadows = shadows ? LightShadows::Soft : LightShadows::None;

  auto add = [](const MeshPtr& mesh, std::vector<MaterialPtr> mats, Vector3 p, float yaw) {
    GameObject* go = GameObject::Create("Building");
    go->transform()->SetPosition(p);
    go->transform()->SetRotation(Euler(0, yaw, 0));
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(mats));
    return go;
  };
  KitIslandParams ip;
  ip.radius = 30;
  add(KitIsland(ip).ToMesh("island"), {Mat({0.63f, 0.8f, 0.52f, 1}), Mat({0.6f, 0.58f, 0.55f, 1}), Mat({0.94f, 0.86f, 0.68f, 1})},
      {0, 0, 0}, 0);

  MeshPtr kinds[3];
  const char* names[3] = {"meshes/buildings/house_a", "meshes/buildings/mansion_a", "meshes/buildings/windmill_a"};
  for (int i = 0; i < 3; ++i) {
    auto m = AssetDatabase::Main().LoadMesh(names[i]);
    kinds[i] = m ? m.value() : KitBox({1, 1, 1}).ToMesh("box");
  }
  // The kit's slots: wall, roof, wood, stone, foliage, window.
  std::vector<MaterialPtr> wall = {Mat({0.95f, 0.9f, 0.82f, 1}), Mat({0.78f, 0.45f, 0.35f, 1}), Mat({0.6f, 0.42f, 0.27f, 1}),
                                   Mat({0.66f, 0.66f, 0.64f, 1}), Mat({0.5f, 0.69f, 0.41f, 1}), Mat({0.75f, 0.85f, 0.91f, 1})};
  int placed = 0;
  for (int z = 0; z < 32 && placed < 1000; ++z)
    for (int x = 0; x < 32 && placed < 1000; ++x, ++placed) {
      GameObject* go = add(kinds[(x + z) % 3], wall, {(x - 15.5f) * 1.6f, ip.cliffHeight, (z - 15.5f) * 1.6f},
                           static_cast<float>((x * 37 + z * 11) % 360));
      if (ownMaterialCopies) go->GetComponent<MeshRenderer>()->materials();
    }
}

void RenderFrames(benchmark::State& state, bool ownCopies) {
  Engine::Reset();
  BuildScene(ownCopies, static_cast<int>(state.range(0)), state.range(1) != 0);
  WindowSession session;
  AppOptions options;
  options.width = 1280;
  options.height = 720;
  if (!session.Open(options, /*visible=*/false)) {
    state.SkipWithError("no OpenGL ES 3.0 context");
    Engine::Reset();
    return;
  }
  int token = Engine::OnRender().Add([&] {
    session.renderer().Render(session.drawableWidth(), session.drawableHeight());
    session.renderer().Finish();
  });
  Engine::Step(3);  // uploads and first-use compilation out of the way
  for (auto _ : state) Engine::Step();
  const RenderStats& s = session.renderer().stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["width"] = session.drawableWidth();
  state.counters["height"] = session.drawableHeight();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Engine::OnRender().Remove(token);
  Engine::Reset();
}

/// The renderer's own CPU share: gathering, culling, sorting and grouping the 1,000 buildings.
void BM_DrawListFor1000Buildings(benchmark::State& state) {
  Engine::Reset();
  BuildScene(false, 0, true);
  Camera* cam = Camera::main();
  DrawList::Options o;
  o.cull = Frustum::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
  size_t groups = 0;
  for (auto _ : state) {
    DrawList list = DrawList::Build(o);
    groups = list.groups.size();
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["groups"] = static_cast<double>(groups);
  Engine::Reset();
}
BENCHMARK(BM_DrawListFor1000Buildings)->Unit(benchmark::kMillisecond);

void BM_Render1000Buildings(benchmark::State& state) { RenderFrames(state, false); }
void BM_Render1000BuildingsOwnMaterials(benchmark::State& state) { RenderFrames(state, true); }
// Arguments: multisample count, soft shadows on (1) or off (0).
BENCHMARK(BM_Render1000Buildings)
    ->ArgNames({"msaa", "shadows"})
    ->Args({4, 1})
    ->Args({0, 1})
    ->Args({4, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Render1000BuildingsOwnMaterials)->ArgNames({"msaa", "shadows"})->Args({4, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pel

BENCHMARK_MAIN();
