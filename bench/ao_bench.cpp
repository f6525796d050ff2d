// The ambient occlusion effect's cost: whole frames at 1280 x 720 of 400 boxes on a plate under a
// shadowing sun, drawn by the GLES3 renderer into a hidden window, without the effect and with it
// at DownSample 0 and 1. Without a display it draws on SDL's offscreen driver (Mesa).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/content/mesh_kit.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "rendered_frames.h"
#include "services/screen_space_ao_effect.h"

namespace pel {
namespace {

MaterialPtr Lit(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  return m;
}

/// A 20 x 20 grid of boxes of three heights on a 70 m plate, seen from the game's camera height.
Camera* BuildScene() {
  QualitySettings::antiAliasing = 0;
  QualitySettings::shadowResolution = ShadowResolution::High;
  GameObject* camGo = GameObject::Create("Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0, 30, -50});
  camGo->transform()->SetRotation(Euler(35, 0, 0));
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->farClipPlane = 300;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Euler(47, -68, 0));
  sun->AddComponent<Light>()->shadows = LightShadows::Soft;
  auto place = [](MeshPtr mesh, Vector3 p, MaterialPtr m) {
    GameObject* go = GameObject::Create("Thing");
    go->transform()->SetPosition(p);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterials({std::move(m)});
  };
  place(KitBox({70, 1, 70}).ToMesh("plate"), {0, -1, 0}, Lit({0.63f, 0.8f, 0.52f, 1}));
  MeshPtr boxes[3] = {KitBox({1.5f, 1, 1.5f}).ToMesh("low"), KitBox({1.5f, 2, 1.5f}).ToMesh("mid"),
                      KitBox({1, 3.5f, 1}).ToMesh("tall")};
  MaterialPtr wall = Lit({0.94f, 0.86f, 0.68f, 1});
  for (int i = 0; i < 400; ++i) place(boxes[i % 3], {(i % 20 - 9.5f) * 3.0f, 0, (i / 20 - 9.5f) * 3.0f}, wall);
  return cam;
}

/// Argument: -1 without the effect, else its DownSample.
void BM_FrameWithAmbientOcclusion(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine::Reset();
  Camera* cam = BuildScene();
  const int down = static_cast<int>(state.range(0));
  if (down >= 0) cam->gameObject()->AddComponent<ScreenSpaceAOEffect>()->DownSample = down;
  RenderedFrames frames;
  if (!frames.Open(state)) {
    Engine::Reset();
    return;
  }
  for (auto _ : state) Engine::Step();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Engine::Reset();
}
BENCHMARK(BM_FrameWithAmbientOcclusion)
    ->ArgName("downSample")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace pel

BENCHMARK_MAIN();
