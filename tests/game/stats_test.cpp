// Construction and reset of the statistics records.
#include <gtest/gtest.h>

#include "game/stats_manager.h"
#include "support/world.h"

namespace {
using StatsTest = pel::test::World;

TEST_F(StatsTest, MatchRecordCountsFirstIslandGlobalRecordStartsEmpty) {
  Stats match(false);
  EXPECT_FALSE(match.bGlobalStats);
  EXPECT_EQ(match.iMaxIslandsReachedInAnyOrThisRun, 1);
  EXPECT_EQ(match.iTotalIslandsReached, 1);
  EXPECT_EQ(match.iHighscore, 0);
  EXPECT_TRUE(match.liIPlacedBuildings.empty());

  Stats global(true);
  EXPECT_TRUE(global.bGlobalStats);
  EXPECT_EQ(global.iMaxIslandsReachedInAnyOrThisRun, 0);
  EXPECT_EQ(global.iTotalIslandsReached, 0);
}

TEST_F(StatsTest, ResetRestoresFreshRecords) {
  StatsManager::statsMatch.iHighscore = 77;
  StatsManager::statsMatch.liIPlacedBuildings.push_back(3);
  StatsManager::statsGlobal.bGlobalStats = false;
  pel::Engine::Reset();
  EXPECT_EQ(StatsManager::statsMatch.iHighscore, 0);
  EXPECT_TRUE(StatsManager::statsMatch.liIPlacedBuildings.empty());
  EXPECT_EQ(StatsManager::statsMatch.iTotalIslandsReached, 1);
  EXPECT_TRUE(StatsManager::statsGlobal.bGlobalStats);
  EXPECT_EQ(StatsManager::FILE_NAME + StatsManager::FILE_EXTENSION, "StatsV06.stats");
}
}  // namespace
