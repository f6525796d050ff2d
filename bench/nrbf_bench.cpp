// Save file speed: write and read of a large run (500 structures, 3,000 placeables) with our
// encoder, and the standard .NET BinaryFormatter (under Mono) on the same record for comparison,
// timed alike on both sides; each side must read the other's file back to the same record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../tests/persistence/mono_peer.h"
#include "persistence/game_files.h"
#include "persistence/record_json.h"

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

// Both sides the same way: one untimed warm-up of each direction in a warm process, then
// kRepetitions fresh calls each (a new formatter and stream per call on the peer's side), timed
// one by one. The peer also writes its own encoding of the record so each side's reading of the
// other's file can be checked against the record.
constexpr int kRepetitions = 20;

struct Timing {
  double meanMs = 0, minMs = 0;
};

template <class Fn>
Timing TimeCalls(Fn&& fn) {
  fn();  // warm-up
  Timing t;
  t.minMs = 1e300;
  for (int i = 0; i < kRepetitions; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    t.meanMs += ms / kRepetitions;
    t.minMs = std::min(t.minMs, ms);
  }
  return t;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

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
  fs::path ours = dir / "large.sav", theirs = dir / "large-mono.sav";
  std::ofstream(ours, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  double monoWrite = 0, monoRead = 0, monoWriteMin = 0, monoReadMin = 0;
  for (auto _ : state) {
    std::string out;
    std::string args = "time '" + ours.string() + "' " + std::to_string(kRepetitions) + " '" + theirs.string() + "'";
    if (!mono_peer::Run(*peer, args, out) ||
        std::sscanf(out.c_str(), "write_ms %lf read_ms %lf write_min_ms %lf read_min_ms %lf", &monoWrite, &monoRead,
                    &monoWriteMin, &monoReadMin) != 4) {
      state.SkipWithError(("peer failed: " + out).c_str());
      return;
    }
  }
  // The records each side decodes from the other's file are the record both started from.
  nlohmann::ordered_json expected = RecordJson(GameFile(LargeRun()));
  std::string dump;
  bool theyReadOurs = mono_peer::Run(*peer, "dump '" + ours.string() + "'", dump) &&
                      nlohmann::ordered_json::parse(dump, nullptr, false) == expected;
  std::vector<uint8_t> theirBytes = ReadAll(theirs);
  auto decoded = DecodeGameFile(theirBytes);
  bool weReadTheirs = decoded && RecordJson(decoded.value()) == expected;
  if (!theyReadOurs || !weReadTheirs) {
    state.SkipWithError(!theyReadOurs ? "the peer decodes our file to a different record"
                                      : "we decode the peer's file to a different record");
    return;
  }
  Timing write = TimeCalls([] { benchmark::DoNotOptimize(EncodeSaveGame(LargeRun())); });
  Timing read = TimeCalls([&] { benchmark::DoNotOptimize(DecodeSaveGame(file)); });
  state.counters["calls"] = kRepetitions;
  state.counters["mono_write_ms"] = monoWrite;
  state.counters["mono_read_ms"] = monoRead;
  state.counters["ours_write_ms"] = write.meanMs;
  state.counters["ours_read_ms"] = read.meanMs;
  state.counters["write_speedup"] = monoWrite / write.meanMs;
  state.counters["read_speedup"] = monoRead / read.meanMs;
  state.counters["write_speedup_min"] = monoWriteMin / write.minMs;
  state.counters["read_speedup_min"] = monoReadMin / read.minMs;
  state.counters["records_equal"] = 1;
  state.counters["same_bytes"] = theirBytes == file;
}
BENCHMARK(BM_MonoBinaryFormatterLargeRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
