// Island generation: the whole creation of each island at the default 2 ms budget, with the
// frames it took and its largest frame of work.
#include <benchmark/benchmark.h>

#include "islands/island_preview.h"
#include "platform/content/asset_database.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"

namespace {

// Builds one island per iteration and steps the engine until the preview reports that it is done,
// so the measured time spans all the frames the work is spread over. The reference is tested
// before each read, and a lost preview or 100,000 frames without an end stops the run with an
// error.
void BM_CreateIsland(benchmark::State& state) {
  const int island = static_cast<int>(state.range(0));
  double largest = 0, frames = 0, assets = 0, work = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Tearing down the previous iteration's island is kept out of the time.
    pel::Engine::Reset();
    state.ResumeTiming();
    IslandPreview* p = IslandPreview::Build(island, 1, -1.0f);
    pel::Ref<IslandPreview> ref = p;
    for (int f = 0; f < 100000 && ref && !ref->bDone; ++f) pel::Engine::Step();
    if (!ref || !ref->bDone) {
      state.SkipWithError("island not made");
      return;
    }
    // The largest frame is the worst over all iterations, while the other three values are those
    // of the last one.
    largest = std::max(largest, ref->fLargestFrameMs);
    frames = ref->iFrames;
    assets = ref->summary.iAssets;
    work = ref->fTotalMs;
  }
  state.counters["frames"] = frames;
  state.counters["assets"] = assets;
  state.counters["largest_frame_ms"] = largest;
  state.counters["work_ms"] = work;
}
BENCHMARK(BM_CreateIsland)->DenseRange(1, 22)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before any benchmark runs, which is why main is written out here instead of using
  // BENCHMARK_MAIN.
  pel::Storage::SetDataFolder(std::filesystem::temp_directory_path() / "pelvorin-island-bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
