// Save file speed: write and read of a large run (500 structures, 3,000 placeables) with our
// encoder, and the standard .NET BinaryFormatter (under Mono) on the same record for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../tests/persistence/mono_peer.h"
#include "persistence/game_files.h"

namespace {

SeriTransform Placement(int i) {
  SeriTransform t;
  t.sv3Position = SeriVector3({0.37f * i, 1.0f + (i % 7), -0.11f * i});
  t.sv3LocalScale = SeriVector3({1.0f, 1.0f + 0.01f * (i % 13), 1.0f});
  t.sqRotation = SeriQuaternion(pel::Quaternion(0.9f, 0.0f, 0.43f, 0.0f));
  t.iVariation = i % 4;
  return t;
}

const SaveGame& LargeRun() {
  static const SaveGame g = [] {
    SaveGame s;
    for (int i = 0; i < 500; ++i) {
      s.liIStructIds.push_back(100 + i % 40);
      s.liSeriTransformsOfStructIds.push_back(Placement(i));
    }
    for (int i = 0; i < 3000; ++i) {
      s.liIPlaceableIds.push_back(i % 60);
      s.liSeriTransOfPlaceables.push_back(Placement(10000 + i));
    }
    s.liIIslandsInThisRun = {1, 4, 9};
    s.liIBuildingInventory = {101, 3, 102, 1};
    s.liGoUnlockedBuildings = {101, 102, 103, 104, 105};
    s.randomStateIslandCreation = {1, 2, 3, 4};
    s.iScore = 4200;
    for (int i = 0; i < 500; ++i) s.statsMatch.liIPlacedBuildings.push_back(100 + i % 40);
    s.statsMatch.liIScorePerBuilding = s.statsMatch.liIPlacedBuildings;
    return s;
  }();
  return g;
}

void BM_NrbfWriteLargeRun(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = EncodeSaveGame(LargeRun());
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_NrbfWriteLargeRun)->Unit(benchmark::kMillisecond);

void BM_NrbfReadLargeRun(benchmark::State& state) {
  std::vector<uint8_t> file = EncodeSaveGame(LargeRun());
  for (auto _ : state) {
    auto r = DecodeSaveGame(file);
    if (!r) state.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_NrbfReadLargeRun)->Unit(benchmark::kMillisecond);

double MillisPer(int n, auto&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

// One run of the peer: it reads our file of the record, then times its own writes and reads
// of it. Counters give both sides in milliseconds and our speed-up.
void BM_MonoBinaryFormatterLargeRun(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "pelvorin-nrbf-bench";
  std::string why;
  auto peer = mono_peer::Peer(PELVORIN_SOURCE_DIR, dir, why);
  if (!peer) {
    state.SkipWithError(why.c_str());
    for (auto _ : state) {
    }
    return;
  }
  std::vector<uint8_t> file = EncodeSaveGame(LargeRun());
  std::ofstream(dir / "large.sav", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  double monoWrite = 0, monoRead = 0;
  for (auto _ : state) {
    std::string out;
    if (!mono_peer::Run(*peer, "time '" + (dir / "large.sav").string() + "' 20", out) ||
        std::sscanf(out.c_str(), "write_ms %lf read_ms %lf", &monoWrite, &monoRead) != 2) {
      state.SkipWithError(("peer failed: " + out).c_str());
      return;
    }
  }
  double oursWrite = MillisPer(50, [] { benchmark::DoNotOptimize(EncodeSaveGame(LargeRun())); });
  double oursRead = MillisPer(50, [&] { benchmark::DoNotOptimize(DecodeSaveGame(file)); });
  state.counters["mono_write_ms"] = monoWrite;
  state.counters["mono_read_ms"] = monoRead;
  state.counters["ours_write_ms"] = oursWrite;
  state.counters["ours_read_ms"] = oursRead;
  state.counters["write_speedup"] = monoWrite / oursWrite;
  state.counters["read_speedup"] = monoRead / oursRead;
}
BENCHMARK(BM_MonoBinaryFormatterLargeRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
