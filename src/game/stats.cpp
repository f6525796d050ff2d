// Stats: construction, the merge of a finished run and the achievement conditions.
#include "game/stats.h"

#include <algorithm>

#include "game/stats_manager.h"

// Builds statistics records, folds a finished run into the lifetime record and turns a record's
// numbers into unlock requests. At match end StatsManager merges first and then tests both
// records, so the lifetime totals it tests already include a newly merged run. Both kinds of
// record share this class; bGlobalStats picks the starting counts and the conditions that apply.
Stats::Stats(bool _bGlobalStats) : bGlobalStats(_bGlobalStats) {
  if (!_bGlobalStats) {
    iMaxIslandsReachedInAnyOrThisRun = 1;
    iTotalIslandsReached = 1;
  }
}

void Stats::MergeWithStats(const Stats& _stats) {
  // A highscore of 500000 or more keeps the whole run out, totals included.
  if (!StatsManager::BDoStatsSurviveSanityCheck(&_stats)) return;
  // These fields describe one run, so they are replaced together with its score. With 800 stored,
  // a run of 1200 replaces them all and a run of 600 none.
  if (iHighscore < _stats.iHighscore) {
    iHighscore = _stats.iHighscore;
    liIPlacedBuildings = _stats.liIPlacedBuildings;
    liIScorePerBuilding = _stats.liIScorePerBuilding;
    liIReceivedBuildings = _stats.liIReceivedBuildings;
    liIRequiredScoreForPack = _stats.liIRequiredScoreForPack;
    liIWentToNextIslandAtScores = _stats.liIWentToNextIslandAtScores;
    iReceivedBuildings = _stats.iReceivedBuildings;
    iBuildingPacksUnlocked = _stats.iBuildingPacksUnlocked;
    iBuildingsBuilt = _stats.iBuildingsBuilt;
    // Taken from the run itself, so it can drop: a better run with 2 islands replaces a 4 here,
    // while the overall maximum below stays 4.
    iMaxIslandsReachedInBestRun = _stats.iMaxIslandsReachedInAnyOrThisRun;
  }
  iMaxIslandsReachedInAnyOrThisRun = std::max(iMaxIslandsReachedInAnyOrThisRun, _stats.iMaxIslandsReachedInAnyOrThisRun);
  iMaxBuildingsInInventoryInAnyOrThisRun =
      std::max(iMaxBuildingsInInventoryInAnyOrThisRun, _stats.iMaxBuildingsInInventoryInAnyOrThisRun);
  // Sums count a run again on each merge; OnMatchEnd therefore skips a record equal to the last
  // one merged.
  iTotalScore += _stats.iTotalScore;
  iTotalIslandsReached += _stats.iTotalIslandsReached;
  iTotalBuildingsBuilt += _stats.iTotalBuildingsBuilt;
  fTotalTimePlayed += _stats.fTotalTimePlayed;
  iTotalNegativePoints += _stats.iTotalNegativePoints;
}

void Stats::CheckForAchievements() const {
  using A = EAchievement;
  auto unlockIf = [](bool condition, A achievement) {
    if (condition) StatsManager::UnlockAchievementTest(achievement);
  };
  unlockIf(iTotalScore >= 1, A::FINISH_FIRST_MATCH);
  // Thresholds are tested independently: a total of 10000 requests this one and the next.
  unlockIf(iTotalScore >= 2000, A::SCORE_TOTAL_2000);
  unlockIf(iTotalScore >= 10000, A::SCORE_TOTAL_10000);
  unlockIf(iTotalScore >= 20000, A::SCORE_TOTAL_20000);
  unlockIf(iTotalBuildingsBuilt >= 100, A::BUILDINGS_TOTAL_100);
  unlockIf(iTotalBuildingsBuilt >= 500, A::BUILDINGS_TOTAL_500);
  unlockIf(iTotalBuildingsBuilt >= 1000, A::BUILDINGS_TOTAL_1000);
  unlockIf(iTotalIslandsReached >= 10, A::ISLANDS_TOTAL_10);
  unlockIf(iTotalIslandsReached >= 20, A::ISLANDS_TOTAL_20);
  unlockIf(iTotalIslandsReached >= 30, A::ISLANDS_TOTAL_30);
  // A lifetime record sums time over runs and takes its maxima from different ones, so combined
  // conditions would mix runs.
  if (bGlobalStats) return;  // the rest describe a single run

  unlockIf(iHighscore >= 500, A::SCORE_MATCH_500);
  unlockIf(iHighscore >= 1500, A::SCORE_MATCH_1500);
  unlockIf(iHighscore >= 3000, A::SCORE_MATCH_3000);
  unlockIf(iMaxIslandsReachedInAnyOrThisRun >= 2 && fTotalTimePlayed <= 90.0f, A::SPEEDRUN_FIRST_ISLAND_IN_90_SEC);
  // Checked at 260 seconds: the name undersells the limit.
  unlockIf(iMaxIslandsReachedInAnyOrThisRun >= 3 && fTotalTimePlayed <= 260.0f, A::SPEEDRUN_SECOND_ISLAND_IN_240_SEC);
  unlockIf(iMaxIslandsReachedInAnyOrThisRun >= 2, A::ISLAND_REACH_2);
  unlockIf(iMaxIslandsReachedInAnyOrThisRun >= 3, A::ISLAND_REACH_3);
  unlockIf(iMaxIslandsReachedInAnyOrThisRun >= 4, A::ISLAND_REACH_4);
  unlockIf(iHighscore == 100, A::TEN_BUILDINGS_BUT_FINISH_WITH_0_SCORE);
  // Checked at 100 points: the name oversells the limit.
  unlockIf(iTotalNegativePoints >= 100, A::GET_A_TOTAL_OF_150_MINUS_POINTS_IN_ONE_MATCH);
  // A travel is booked as a placement of id -1; only a real building counts here.
  const bool lastIsBuilding = !liIScorePerBuilding.empty() && liIScorePerBuilding.size() <= liIPlacedBuildings.size() &&
                              liIPlacedBuildings[liIScorePerBuilding.size() - 1] != -1;
  // Calling back() on an empty vector is undefined, hence the 0.
  const int lastScore = liIScorePerBuilding.empty() ? 0 : liIScorePerBuilding.back();
  // Only the latest entry counts: 60 points request the 25 and 50 steps, not 75.
  unlockIf(lastIsBuilding && lastScore >= 25, A::BUILDING_WITH_25_PLUS_POINTS);
  unlockIf(lastIsBuilding && lastScore >= 50, A::BUILDING_WITH_50_PLUS_POINTS);
  unlockIf(lastIsBuilding && lastScore >= 75, A::BUILDING_WITH_75_PLUS_POINTS);
  unlockIf(iMaxBuildingsInInventoryInAnyOrThisRun >= 12, A::HAVE_12_OR_MORE_BUILDINGS_IN_INVENTORY);
  // Here the maximum acts as a ceiling: having once held 7 rules the run out, however few are held
  // now.
  unlockIf(iHighscore >= 1000 && iMaxBuildingsInInventoryInAnyOrThisRun <= 6, A::SCORE_1000_WITHOUT_MORE_THAN_6_BUILDINGS);
  unlockIf(iHighscore >= 800 && iMaxIslandsReachedInAnyOrThisRun <= 1, A::SCORE_FIRST_ISLAND_800);
}
