// The colour baker on the island with the most assets (19) and 500 buildings from the content's
// templates: the whole-scene bake (time, frames, largest frame, vertices, draws before and after),
// baking and cutting out one placed building, and frames drawn before and after the bake in one
// run. Draws and frames use a hidden GLES window on SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "buildings/building.h"
#include "colour/color_baker.h"
#include "islands/island_preview.h"
#include "platform/app/window_session.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

constexpr int kIsland = 19, kBuildings = 500;
const char* const kBuildingTemplates[] = {
    "ancient_statue", "bakery", "bath_house", "circus", "farm", "field", "fisher", "fountain", "garden",
    "gold_mine", "house", "jeweller", "lighthouse", "lumberjack", "mansion", "market", "quarry", "sawmill",
    "snow_cabin", "stonemason", "temple", "watchtower", "windmill"};

struct Scene {
  ColorBaker* baker = nullptr;
  std::vector<const pel::GameObject*> templates;
  std::unique_ptr<pel::WindowSession> session;
  std::string error;
};

/// Where a building may stand at (x, z): on the island's ground, or nowhere.
bool GroundAt(float x, float z, pel::Vector3& at) {
  pel::RaycastHit hit;
  if (!pel::Physics::Raycast({x, 50, z}, {0, -1, 0}, hit, 100, pel::LayerMask::GetMask({"Ground"}))) return false;
  at = hit.point;
  return true;
}

pel::GameObject* PlaceBuilding(const pel::GameObject* original, const pel::Vector3& at, float yaw) {
  pel::GameObject* go = pel::Instantiate(original, nullptr, at, pel::Euler(0, yaw, 0));
  if (Building* b = go->GetComponent<Building>()) {
    b->SelectVariation(-1);
    b->PlaceQuick();
  }
  return go;
}

/// The island made as a load makes it, 500 buildings restored on a grid over its ground, a baker.
Scene Build(bool withWindow) {
  Scene s;
  pel::Engine::Reset();
  IslandPreview* preview = IslandPreview::Build(kIsland, 1, -1.0f);
  pel::Ref<IslandPreview> ref = preview;
  for (int f = 0; f < 100000 && ref && !ref->bDone; ++f) pel::Engine::Step();
  if (!ref || !ref->bDone) {
    s.error = "island not made";
    return s;
  }
  for (const char* n : kBuildingTemplates) {
    auto t = pel::AssetDatabase::Main().LoadTemplate(std::string("prefabs/buildings/") + n);
    if (!t) {
      s.error = t.error();
      return s;
    }
    s.templates.push_back(t.value());
  }
  int placed = 0;
  for (float spacing = 1.4f; placed < kBuildings && spacing > 0.5f; spacing -= 0.2f) {
    for (float z = -20; z <= 20 && placed < kBuildings; z += spacing)
      for (float x = -20; x <= 20 && placed < kBuildings; x += spacing) {
        pel::Vector3 at;
        if (!GroundAt(x, z, at)) continue;
        PlaceBuilding(s.templates[static_cast<size_t>(placed) % s.templates.size()], at, 90.0f * (placed % 4));
        ++placed;
      }
  }
  pel::GameObject* go = pel::GameObject::Create("Color Baker");
  go->AddComponent<pel::MeshFilter>();
  go->AddComponent<pel::MeshRenderer>();
  s.baker = go->AddComponent<ColorBaker>();
  if (auto m = pel::AssetDatabase::Main().Load<pel::Material>("materials/baked")) s.baker->bakedMaterial = m.value();
  pel::Engine::Step(2);  // covered decorations go, the baker starts
  if (withWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    s.session = std::make_unique<pel::WindowSession>();
    pel::AppOptions o;
    o.width = 1280;
    o.height = 720;
    if (!s.session->Open(o, /*visible=*/false)) {
      s.error = "no OpenGL ES 3.0 context";
      s.session.reset();
    }
    pel::QualitySettings::antiAliasing = 0;
  }
  return s;
}

/// One drawn frame (waiting for the GPU); returns its scene draw calls.
int Draw(Scene& s) {
  s.session->renderer().Render(1280, 720);
  s.session->renderer().Finish();
  return s.session->renderer().stats().drawCalls;
}

/// Runs a whole-scene bake to its end; returns frames, fills the largest frame.
int BakeAll(ColorBaker* baker, double& largestMs) {
  const auto start = Clock::now();
  baker->ClearCache();
  baker->BakeEntireScene();  // runs up to its first wait at once: part of this frame's work
  int frames = 0;
  largestMs = Ms(start, Clock::now());
  while (baker->bBakingInProcess && frames < 100000) {
    const auto t0 = Clock::now();
    const size_t v0 = baker->CombinedMesh()->vertices().size();
    pel::Engine::Step();
    const double ms = Ms(t0, Clock::now());
    if (std::getenv("BAKE_TRACE"))
      std::fprintf(stderr, "frame %d: %.2f ms, +%zu vertices\n", frames, ms, baker->CombinedMesh()->vertices().size() - v0);
    largestMs = std::max(largestMs, ms);
    ++frames;
  }
  return frames;
}

void BM_BakeEntireScene(benchmark::State& state) {
  double frames = 0, largest = 0, vertices = 0, drawsBefore = 0, drawsAfter = 0, meshes = 0, buildings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Scene s = Build(true);
    if (!s.error.empty() && !s.session) {
      // Without a GL context the bake is still timed; draws stay 0.
    } else if (!s.error.empty()) {
      state.SkipWithError(s.error.c_str());
      return;
    }
    if (s.session) {
      Draw(s);
      drawsBefore = Draw(s);
    }
    buildings = static_cast<double>(pel::FindObjectsOfType<Building>().size());
    state.ResumeTiming();
    frames = BakeAll(s.baker, largest);
    state.PauseTiming();
    vertices = static_cast<double>(s.baker->CombinedMesh()->vertices().size());
    meshes = static_cast<double>(s.baker->liMeshBaked.size());
    if (s.session) {
      Draw(s);
      drawsAfter = Draw(s);
    }
    s.session.reset();
    pel::Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["buildings"] = buildings;
  state.counters["frames"] = frames;
  state.counters["largest_frame_ms"] = largest;
  state.counters["combined_vertices"] = vertices;
  state.counters["baked_meshes"] = meshes;
  state.counters["draws_before"] = drawsBefore;
  state.counters["draws_after"] = drawsAfter;
}
BENCHMARK(BM_BakeEntireScene)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

/// A building placed after the bake joins the combined mesh (its own bake is cached by then, as
/// it is for a kind already on the island); the next frame sends only its part.
void BM_BakeOnePlacedBuilding(benchmark::State& state) {
  Scene s = Build(true);
  if (!s.error.empty() && s.session) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  double largest = 0;
  BakeAll(s.baker, largest);
  if (s.session) Draw(s);
  double uploadBytes = 0, uploadMs = 0, plainMs = 0, removeMs = 0;
  int64_t n = 0;
  pel::Vector3 at;
  GroundAt(0.3f, 0.3f, at);
  for (auto _ : state) {
    state.PauseTiming();
    pel::GameObject* go = PlaceBuilding(s.templates[static_cast<size_t>(n) % s.templates.size()], at + pel::Vector3(0, 2, 0), 0);
    state.ResumeTiming();
    s.baker->BakeObject(go);
    state.PauseTiming();
    if (s.session) {
      const int64_t before = s.session->renderer().stats().meshBytesUploaded;
      const auto t0 = Clock::now();
      Draw(s);
      uploadMs += Ms(t0, Clock::now());
      uploadBytes += static_cast<double>(s.session->renderer().stats().meshBytesUploaded - before);
      const auto t2 = Clock::now();
      Draw(s);
      plainMs += Ms(t2, Clock::now());
    }
    const auto t1 = Clock::now();
    s.baker->UnbakeBuilding(go);
    removeMs += Ms(t1, Clock::now());
    pel::DestroyImmediate(go);
    ++n;
    state.ResumeTiming();
  }
  state.counters["combined_vertices"] = static_cast<double>(s.baker->CombinedMesh()->vertices().size());
  state.counters["frame_after_ms"] = uploadMs / static_cast<double>(std::max<int64_t>(1, n));
  state.counters["plain_frame_ms"] = plainMs / static_cast<double>(std::max<int64_t>(1, n));
  state.counters["upload_bytes"] = uploadBytes / static_cast<double>(std::max<int64_t>(1, n));
  state.counters["unbake_ms"] = removeMs / static_cast<double>(std::max<int64_t>(1, n));
  s.session.reset();
  pel::Engine::Reset();
}
BENCHMARK(BM_BakeOnePlacedBuilding)->Unit(benchmark::kMicrosecond)->Iterations(50);

/// A building of a kind the bake has not seen (as after a pack unlocks it): its meshes are built
/// anew before they join. Fresh materials of the same colours stand in for the new kind.
void BM_BakeOnePlacedBuildingOfANewKind(benchmark::State& state) {
  Scene s = Build(false);
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  double largest = 0;
  BakeAll(s.baker, largest);
  pel::Vector3 at;
  GroundAt(0.3f, 0.3f, at);
  int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pel::GameObject* go = PlaceBuilding(s.templates[static_cast<size_t>(n) % s.templates.size()], at + pel::Vector3(0, 2, 0), 0);
    for (pel::MeshRenderer* r : go->GetComponentsInChildren<pel::MeshRenderer>()) {
      std::vector<pel::MaterialPtr> fresh;
      for (const pel::MaterialPtr& m : r->sharedMaterials()) {
        auto copy = std::make_shared<pel::Material>(m ? m->shader : pel::Material::kDefaultShader);
        if (m) copy->color = m->color;
        fresh.push_back(copy);
      }
      r->SetSharedMaterials(fresh);
    }
    state.ResumeTiming();
    s.baker->BakeObject(go);
    state.PauseTiming();
    s.baker->UnbakeBuilding(go);
    pel::DestroyImmediate(go);
    ++n;
    state.ResumeTiming();
  }
  state.counters["baked_meshes"] = static_cast<double>(s.baker->liMeshBaked.size());
  pel::Engine::Reset();
}
BENCHMARK(BM_BakeOnePlacedBuildingOfANewKind)->Unit(benchmark::kMicrosecond)->Iterations(50);

/// Demolition or undo of a building in the middle of the combined mesh: the cut (CPU) and the next
/// frame's upload, which sends everything after the cut once.
void BM_UnbakeBuildingInTheMiddle(benchmark::State& state) {
  Scene s = Build(true);
  if (!s.error.empty() && s.session) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  double largest = 0;
  BakeAll(s.baker, largest);
  if (s.session) Draw(s);
  std::vector<pel::Ref<pel::GameObject>> buildings;
  for (Building* b : pel::FindObjectsOfType<Building>()) buildings.emplace_back(b->gameObject());
  size_t next = buildings.size() / 2;
  double uploadBytes = 0;
  int64_t n = 0;
  for (auto _ : state) {
    pel::GameObject* go = buildings[next++ % buildings.size()].get();
    if (!go) continue;
    s.baker->UnbakeBuilding(go);
    state.PauseTiming();
    if (s.session) {
      const int64_t before = s.session->renderer().stats().meshBytesUploaded;
      Draw(s);
      uploadBytes += static_cast<double>(s.session->renderer().stats().meshBytesUploaded - before);
    }
    ++n;
    state.ResumeTiming();
  }
  state.counters["combined_vertices"] = static_cast<double>(s.baker->CombinedMesh()->vertices().size());
  state.counters["upload_bytes"] = uploadBytes / static_cast<double>(std::max<int64_t>(1, n));
  s.session.reset();
  pel::Engine::Reset();
}
BENCHMARK(BM_UnbakeBuildingInTheMiddle)->Unit(benchmark::kMicrosecond)->Iterations(30);

/// Frames of the same view before and after the bake, in one run: the ratio is the figure.
void BM_FrameBeforeAndAfterBake(benchmark::State& state) {
  Scene s = Build(true);
  if (!s.session) {
    state.SkipWithError(s.error.empty() ? "no window" : s.error.c_str());
    return;
  }
  constexpr int kFrames = 30;
  // Medians: a shared machine's odd slow frame says nothing about the scene.
  auto median = [&] {
    std::vector<double> ms;
    for (int i = 0; i < kFrames; ++i) {
      const auto t0 = Clock::now();
      Draw(s);
      ms.push_back(Ms(t0, Clock::now()));
    }
    std::nth_element(ms.begin(), ms.begin() + kFrames / 2, ms.end());
    return ms[kFrames / 2];
  };
  double beforeMs = 0, afterMs = 0;
  for (auto _ : state) {
    Draw(s);
    beforeMs = median();
    double largest = 0;
    BakeAll(s.baker, largest);
    Draw(s);
    afterMs = median();
  }
  state.counters["before_ms"] = beforeMs;
  state.counters["after_ms"] = afterMs;
  state.counters["after_over_before"] = afterMs / beforeMs;
  s.session.reset();
  pel::Engine::Reset();
}
BENCHMARK(BM_FrameBeforeAndAfterBake)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  pel::Storage::SetDataFolder(std::filesystem::temp_directory_path() / "pelvorin-color-baker-bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
