// Statistics at the end of a run: merging a 500-placement match, checking both records and writing
// the lifetime file atomically (temporary file, flush, rename); and the achievement check alone,
// which runs after every placement.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "game/stats_manager.h"
#include "platform/core/core.h"
#include "platform/storage/storage.h"

namespace {

Stats LongRun(int placements) {
  Stats s(false);
  for (int i = 0; i < placements; ++i) {
    s.liIPlacedBuildings.push_back(i % 40 == 39 ? -1 : i % 12);
    s.liIScorePerBuilding.push_back(i % 7 - 2);
  }
  s.liIReceivedBuildings.assign(60, 8);
  s.liIRequiredScoreForPack.assign(60, 100);
  s.liIWentToNextIslandAtScores.assign(12, 400);
  s.iHighscore = s.iTotalScore = 4200;
  s.iTotalBuildingsBuilt = s.iBuildingsBuilt = placements;
  s.iMaxIslandsReachedInAnyOrThisRun = s.iTotalIslandsReached = 13;
  s.fTotalTimePlayed = 5400;
  return s;
}

void BM_MatchEndWith500Placements(benchmark::State& state) {
  pel::Engine::Reset();
  const auto dir = std::filesystem::temp_directory_path() / ("pelvorin-stats-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  pel::Storage::SetDataFolder(dir);
  const Stats run = LongRun(500);
  int n = 0;
  for (auto _ : state) {
    StatsManager::statsMatch = run;
    StatsManager::statsMatch.iTotalBuildingsBuilt += ++n;  // a new run each time, so it is merged
    StatsManager::OnMatchEnd();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MatchEndWith500Placements)->Unit(benchmark::kMillisecond);

void BM_AchievementCheckOfAMatch(benchmark::State& state) {
  pel::Engine::Reset();
  const Stats run = LongRun(500);
  for (auto _ : state) run.CheckForAchievements();
}
BENCHMARK(BM_AchievementCheckOfAMatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
