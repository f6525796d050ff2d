// Saving and loading a big run: the autosave of a run with 500 placed buildings and 3,000 terrain
// assets (the frame's share and the whole to disk, median and maximum), and the frames a normal load of that
// run takes to apply, with the largest frame's work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "buildings/building.h"
#include "buildings/structure_id.h"
#include "game/local_game_manager.h"
#include "islands/island_manager.h"
#include "islands/terrain_generator.h"
#include "persistence/game_files.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/core.h"
#include "platform/core/stopwatch.h"
#include "platform/input/input.h"
#include "platform/storage/storage.h"

namespace {

namespace fs = std::filesystem;
constexpr int kBuildings = 500;
constexpr int kAssets = 3000;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

/// Starts a new game on the bench folder and waits for the start's load to end.
bool StartGame() {
  std::error_code ec;
  for (const char* f : {"TheSaveV02.island", "TheSaveV02_Backup.island"}) fs::remove(pel::Storage::DataFolder() / f, ec);
  pel::Engine::Reset();
  pel::Random::InitState(7);
  pel::InputInjector::SetScreenSize(1280, 720);
  if (!pel::AssetDatabase::Main().LoadScene("scenes/game")) return false;
  for (int i = 0; i < 20000; ++i) {
    pel::Engine::Step();
    if (SaveLoadManager::singleton && !SaveLoadManager::bInLoadTransition && IslandManager::singleton &&
        IslandManager::singleton->BCreateNewIslandDone())
      return true;
  }
  return false;
}

/// Fills the island up to 3,000 recorded terrain assets and stands 500 placed buildings on it.
bool BuildBigRun() {
  SaveLoadManager* slm = SaveLoadManager::singleton.get();
  IslandManager* im = IslandManager::singleton.get();
  LocalGameManager* gm = LocalGameManager::singleton.get();
  UiBuildingButtonManager* bar = UiBuildingButtonManager::singleton.get();
  TerrainGenerator* gen = im->goCurrentIsland ? im->goCurrentIsland->GetComponentInChildren<TerrainGenerator>(true) : nullptr;
  if (!gen || !gen->transTerrainParent || slm->liGoIslandPlaceableIDs.empty() || gm->sandboxBuldings.empty()) return false;
  pel::Random::InitState(11);
  SaveGame& record = SaveLoadManager::saveGameCurrent;
  for (int i = static_cast<int>(record.liIPlaceableIds.size()); i < kAssets; ++i) {
    const pel::GameObject* t = slm->liGoIslandPlaceableIDs[static_cast<size_t>(i) % slm->liGoIslandPlaceableIDs.size()].get();
    pel::Vector3 at(pel::Random::Range(-40.0f, 40.0f), 0.6f, pel::Random::Range(-40.0f, 40.0f));
    pel::GameObject* go = pel::Instantiate(t, gen->transTerrainParent.get(), at, pel::Euler(0, pel::Random::Range(0.0f, 360.0f), 0));
    slm->SaveIslandObjectToCurrentSaveFile(t, go->transform());
  }
  for (int i = 0; i < kBuildings; ++i) {
    pel::GameObject* t = gm->sandboxBuldings[static_cast<size_t>(i) % gm->sandboxBuldings.size()].get();
    pel::Vector3 at(pel::Random::Range(-30.0f, 30.0f), 0.6f, pel::Random::Range(-30.0f, 30.0f));
    pel::GameObject* go = pel::Instantiate(t, bar->transBuildingParent.get(), at, pel::Euler(0, pel::Random::Range(0.0f, 360.0f), 0));
    if (StructureID* id = go->GetComponent<StructureID>()) id->SetEnabled(true);
    if (Building* b = go->GetComponent<Building>()) b->bPlaced = true;
  }
  pel::Engine::Step(2);
  return true;
}

void BM_AutosaveOfABigRun(benchmark::State& state) {
  if (!StartGame() || !BuildBigRun()) {
    state.SkipWithError("the big run could not be set up");
    return;
  }
  // In the frame: gathering, encoding and the hand-over to the writer. To disk: until the rename
  // and its flushes are done on the writer (the next placement comes long after).
  std::vector<double> ms, disk;
  for (auto _ : state) {
    pel::Stopwatch w;
    w.Start();
    SaveLoadManager::PerformAutosave();
    ms.push_back(w.elapsedMilliseconds());
    SaveLoadManager::WaitForSaves();
    disk.push_back(w.elapsedMilliseconds());
  }
  state.counters["structures"] = static_cast<double>(SaveLoadManager::saveGameCurrent.liIStructIds.size());
  state.counters["placeables"] = static_cast<double>(SaveLoadManager::saveGameCurrent.liIPlaceableIds.size());
  state.counters["file_KiB"] =
      static_cast<double>(fs::file_size(SaveLoadManager::StrSaveFileNameToFullPath("TheSaveV02", false))) / 1024.0;
  state.counters["frame_median_ms"] = Median(ms);
  state.counters["frame_max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["to_disk_median_ms"] = Median(disk);
  state.counters["to_disk_max_ms"] = *std::max_element(disk.begin(), disk.end());
}

/// The same autosave in its three steps, to see where the time goes.
void BM_AutosaveStepsOfABigRun(benchmark::State& state) {
  if (!StartGame() || !BuildBigRun()) {
    state.SkipWithError("the big run could not be set up");
    return;
  }
  std::vector<double> gather, encode, write;
  const fs::path file = SaveLoadManager::StrSaveFileNameToFullPath("TheSaveV02", false);
  for (auto _ : state) {
    pel::Stopwatch w;
    w.Start();
    SaveLoadManager::saveGameCurrent.PopulateFile();
    gather.push_back(w.elapsedMilliseconds());
    w.Restart();
    const std::vector<uint8_t> bytes = EncodeSaveGame(SaveLoadManager::saveGameCurrent);
    encode.push_back(w.elapsedMilliseconds());
    w.Restart();
    if (!pel::Storage::WriteFileAtomic(file, bytes)) state.SkipWithError("not written");
    write.push_back(w.elapsedMilliseconds());
  }
  state.counters["gather_ms"] = Median(gather);
  state.counters["encode_ms"] = Median(encode);
  state.counters["write_and_flush_ms"] = Median(write);
  state.counters["write_max_ms"] = *std::max_element(write.begin(), write.end());
}

/// Each iteration writes the big run, starts the game again (a normal load of it) and counts the
/// frames from the start of the apply to its end, timing each.
void BM_NormalLoadOfABigRun(benchmark::State& state) {
  std::vector<double> frames, largest, largestAt, total;
  for (auto _ : state) {
    state.PauseTiming();
    if (!StartGame() || !BuildBigRun()) {
      state.SkipWithError("the big run could not be set up");
      return;
    }
    SaveLoadManager::PerformAutosave();
    SaveLoadManager::WaitForSaves();
    pel::Engine::Reset();
    pel::InputInjector::SetScreenSize(1280, 720);
    if (!pel::AssetDatabase::Main().LoadScene("scenes/game")) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    state.ResumeTiming();
    // The apply starts at the transition's middle, once the file is read.
    while (SaveLoadManager::saveGameCurrent.bApplyFileDone || SaveLoadManager::singleton->ETransitionStateCurrent() !=
                                                                   SaveLoadManager::EtransitionState::TransitionMid)
      pel::Engine::Step();
    int n = 0, maxAt = 0;
    double maxMs = 0, sum = 0;
    for (; n < 20000 && !SaveLoadManager::saveGameCurrent.bApplyFileDone; ++n) {
      pel::Stopwatch w;
      w.Start();
      pel::Engine::Step();
      const double t = w.elapsedMilliseconds();
      if (t > maxMs) maxAt = n;
      maxMs = std::max(maxMs, t);
      sum += t;
    }
    frames.push_back(n);
    largest.push_back(maxMs);
    largestAt.push_back(maxAt);
    total.push_back(sum);
  }
  state.counters["frames"] = Median(frames);
  state.counters["largest_frame_ms"] = Median(largest);
  state.counters["largest_frame_at"] = Median(largestAt);  // frame index from the apply's start
  state.counters["apply_total_ms"] = Median(total);
  state.counters["structures"] = static_cast<double>(SaveLoadManager::liStructIDRegister.size());
}

}  // namespace

BENCHMARK(BM_AutosaveOfABigRun)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosaveStepsOfABigRun)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalLoadOfABigRun)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  const fs::path dir = fs::temp_directory_path() / ("pelvorin-persistence-bench-" + std::to_string(::getpid()));
  pel::Storage::SetDataFolder(dir);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
