// Mesh kit build times: island plates and a combined building description.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/content/mesh_kit.h"

namespace {

// Times two ways of making a mesh: a generated island plate converted to a mesh, at radius 10 and
// 17, and a five-part house combined from a JSON description. Inputs are prepared before the
// loops, so only building is measured.
void BM_IslandPlate(benchmark::State& state) {
  pel::KitIslandParams p;
  p.radius = static_cast<float>(state.range(0));
  p.waviness = 0.2f;
  p.cliffHeight = 2.0f;
  for (auto _ : state) {
    // A new seed on each pass averages the time over different outlines rather than one shape.
    ++p.seed;
    pel::MeshPtr m = pel::KitIsland(p).ToMesh("island");
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_IslandPlate)->Arg(10)->Arg(17)->Unit(benchmark::kMicrosecond);

void BM_CombinedHouseFromJson(benchmark::State& state) {
  // Built once outside the loop; reading its fields inside BuildKitMesh is still part of the time.
  const nlohmann::json house = {
      {"kit", "combine"},
      {"parts",
       {{{"kit", "box"}, {"size", {0.8, 0.6, 1.0}}, {"slot", 0}},
        {{"kit", "gable"}, {"size", {1.0, 0.5, 1.2}}, {"position", {0, 0.6, 0}}, {"slot", 1}, {"endSlot", 0}},
        {{"kit", "box"}, {"size", {0.12, 0.35, 0.12}}, {"position", {0.2, 0.85, 0.25}}, {"slot", 3}},
        {{"kit", "box"}, {"size", {0.2, 0.35, 0.04}}, {"position", {0, 0, 0.5}}, {"slot", 2}},
        {{"kit", "icosphere"}, {"radius", 0.15}, {"jitter", 0.2}, {"position", {0.5, 0.1, 0.4}}, {"slot", 4}}}}};
  for (auto _ : state) {
    auto m = pel::BuildKitMesh(house);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_CombinedHouseFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
