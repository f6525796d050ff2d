// The statistics records: construction, the merge of a finished run, every achievement condition.
#include <gtest/gtest.h>

#include <functional>

#include "game/stats_manager.h"
#include "support/world.h"

// Unlock requests print as their numbers.
inline void PrintTo(Stats::EAchievement a, std::ostream* os) { *os << static_cast<int>(a); }

namespace {
using StatsTest = pel::test::World;
using A = Stats::EAchievement;

// A match begins on an island, so its counts start at 1. The lifetime record starts at 0 because
// each merged run brings its own first island along; starting at 1 would count one island too many
// for good.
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
  // Set to the wrong value first, so that the check after the reset can fail. The island count of
  // 1 further down shows that the match record is built anew as a match record and not merely
  // zeroed.
  StatsManager::statsGlobal.bGlobalStats = false;
  pel::Engine::Reset();
  EXPECT_EQ(StatsManager::statsMatch.iHighscore, 0);
  EXPECT_TRUE(StatsManager::statsMatch.liIPlacedBuildings.empty());
  EXPECT_EQ(StatsManager::statsMatch.iTotalIslandsReached, 1);
  EXPECT_TRUE(StatsManager::statsGlobal.bGlobalStats);
  EXPECT_EQ(StatsManager::FILE_NAME + StatsManager::FILE_EXTENSION, "StatsV06.stats");
}

/// A finished run of two islands: placements 7 (12 points), 4 (-3), a travel (+201), 9 (30).
Stats FinishedRun(int highscore) {
  Stats run(false);
  run.iHighscore = highscore;
  run.iMaxIslandsReachedInAnyOrThisRun = 2;
  run.iMaxBuildingsInInventoryInAnyOrThisRun = 9;
  run.iTotalNegativePoints = 3;
  // The score asked for goes into both `iHighscore` and `iTotalScore`, while everything else stays
  // fixed. The placement scores therefore do not add up to it: 12 - 3 + 201 + 30 = 240, whatever
  // the argument.
  run.iTotalScore = highscore;
  run.iTotalIslandsReached = 2;
  run.iTotalBuildingsBuilt = 3;
  run.fTotalTimePlayed = 125.5f;
  run.iBuildingsBuilt = 3;
  run.iReceivedBuildings = 8;
  run.iBuildingPacksUnlocked = 2;
  // The entry -1 stands for the travel to the next island. It has its own entry in the score list,
  // so the two lists stay parallel with four entries each, while only three buildings count as
  // built.
  run.liIPlacedBuildings = {7, 4, -1, 9};
  run.liIScorePerBuilding = {12, -3, 201, 30};
  // Two packs of 5 and 3 buildings, matching the 8 received and the 2 packs unlocked above.
  run.liIReceivedBuildings = {5, 3};
  run.liIRequiredScoreForPack = {0, 15};
  // The score when the travel happened: 12 - 3 = 9, before the 201 points of the travel itself.
  run.liIWentToNextIslandAtScores = {9};
  return run;
}

/// A lifetime record holding one earlier best run of 900 points on three islands.
Stats Lifetime() {
  // The best-run details all differ from those of `FinishedRun`. That matters most for the tie at
  // 900 points, where the highscore alone cannot tell which run was kept but the lists and counts
  // can.
  Stats g(true);
  g.iHighscore = 900;
  g.iMaxIslandsReachedInAnyOrThisRun = 3;
  g.iMaxIslandsReachedInBestRun = 3;
  g.iMaxBuildingsInInventoryInAnyOrThisRun = 4;
  g.iTotalNegativePoints = 40;
  g.iTotalScore = 1500;
  g.iTotalIslandsReached = 5;
  g.iTotalBuildingsBuilt = 60;
  g.fTotalTimePlayed = 1000;
  g.iBuildingsBuilt = 41;
  g.iReceivedBuildings = 44;
  g.iBuildingPacksUnlocked = 7;
  g.liIPlacedBuildings = {1, 1, 2};
  g.liIScorePerBuilding = {300, 300, 300};
  g.liIReceivedBuildings = {44};
  g.liIRequiredScoreForPack = {0};
  g.liIWentToNextIslandAtScores = {};
  return g;
}

// Each case merges the same run with another score into the same lifetime record. Two questions
// are checked apart: whether the run is counted at all, and whether its details replace those of
// the best run. A run that becomes the best must also have been merged, but not the other way
// round.
TEST_F(StatsTest, MergingAFinishedRunKeepsTheBestRunAndAddsTheTotals) {
  struct Case {
    const char* name;
    int runScore;
    bool merged;   // the sanity check let it in
    bool newBest;  // the run's details replace the best run's
  };
  // The scores sit on both edges. 900 equals the stored highscore, so only a strictly higher score
  // takes over, and 499999 and 500000 lie on either side of the sanity limit.
  const Case cases[] = {
      {"a better run", 1200, true, true},
      {"a tie keeps the earlier run", 900, true, false},
      {"a worse run", 50, true, false},
      {"one below the sanity limit", 499999, true, true},
      {"at the sanity limit", 500000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stats before = Lifetime();
    const Stats run = FinishedRun(c.runScore);
    // The merge works on a copy, because `before` is still needed to work out the expected values.
    Stats g = before;
    g.MergeWithStats(run);
    // The highscore and its details must come from one and the same run. Checking them all against
    // a single side catches a merge that mixes the two.
    const Stats& best = c.newBest ? run : before;
    EXPECT_TRUE(g.bGlobalStats);
    EXPECT_EQ(g.iHighscore, best.iHighscore);
    EXPECT_EQ(g.liIPlacedBuildings, best.liIPlacedBuildings);
    EXPECT_EQ(g.liIScorePerBuilding, best.liIScorePerBuilding);
    EXPECT_EQ(g.liIReceivedBuildings, best.liIReceivedBuildings);
    EXPECT_EQ(g.liIRequiredScoreForPack, best.liIRequiredScoreForPack);
    EXPECT_EQ(g.liIWentToNextIslandAtScores, best.liIWentToNextIslandAtScores);
    EXPECT_EQ(g.iReceivedBuildings, best.iReceivedBuildings);
    EXPECT_EQ(g.iBuildingPacksUnlocked, best.iBuildingPacksUnlocked);
    EXPECT_EQ(g.iBuildingsBuilt, best.iBuildingsBuilt);
    // Checked separately because the value changes fields: the run's own island count becomes the
    // best run's. With a new best it goes down from 3 to 2, so this is a copy and not a maximum.
    EXPECT_EQ(g.iMaxIslandsReachedInBestRun, c.newBest ? run.iMaxIslandsReachedInAnyOrThisRun : before.iMaxIslandsReachedInBestRun);
    // Used as a factor, so the same checks serve a refused run. The worse run gives a total of
    // 1500 + 50 = 1550; the run at the sanity limit adds nothing and leaves 1500.
    const int add = c.merged ? 1 : 0;
    EXPECT_EQ(g.iMaxIslandsReachedInAnyOrThisRun, 3);  // the larger of 3 and 2
    // The run's 9 beats the stored 4, but a refused run must not raise the maximum either.
    EXPECT_EQ(g.iMaxBuildingsInInventoryInAnyOrThisRun, c.merged ? 9 : 4);
    EXPECT_EQ(g.iTotalScore, before.iTotalScore + add * run.iTotalScore);
    EXPECT_EQ(g.iTotalIslandsReached, before.iTotalIslandsReached + add * run.iTotalIslandsReached);
    EXPECT_EQ(g.iTotalBuildingsBuilt, before.iTotalBuildingsBuilt + add * run.iTotalBuildingsBuilt);
    EXPECT_FLOAT_EQ(g.fTotalTimePlayed, before.fTotalTimePlayed + static_cast<float>(add) * run.fTotalTimePlayed);
    EXPECT_EQ(g.iTotalNegativePoints, before.iTotalNegativePoints + add * run.iTotalNegativePoints);
  }
}

// The merge cases above take the island maximum from the lifetime record and the inventory maximum
// from the run. Here the sides are swapped, so a merge that always took one side would fail in one
// of the two tests.
TEST_F(StatsTest, TheMaximaTakeTheLargerSideEitherWay) {
  Stats g = Lifetime();
  Stats run = FinishedRun(10);
  run.iMaxIslandsReachedInAnyOrThisRun = 6;
  run.iMaxBuildingsInInventoryInAnyOrThisRun = 2;
  g.MergeWithStats(run);
  EXPECT_EQ(g.iMaxIslandsReachedInAnyOrThisRun, 6);
  EXPECT_EQ(g.iMaxBuildingsInInventoryInAnyOrThisRun, 4);
  // With 10 points against 900 the run is not the best, so this stays at 3 although the maximum
  // over all runs has just risen to 6.
  EXPECT_EQ(g.iMaxIslandsReachedInBestRun, 3);  // not the best run
}

/// The unlock requests one check issues, in order.
std::vector<A> Requests(const Stats& s) {
  std::vector<A> seen;
  // Listens for the length of a single check, so requests from other checks do not get into the
  // list.
  const int token = StatsManager::eventOnUnlockRequest.Add([&](A a) { seen.push_back(a); });
  s.CheckForAchievements();
  // The listener holds a reference to the local `seen`. Left registered, it would write into a
  // destroyed vector at the next request.
  StatsManager::eventOnUnlockRequest.Remove(token);
  return seen;
}

// Most conditions are tried with a value just short of the threshold and one exactly on it. The
// whole list of requests is compared, so a request too many or in another order fails just like a
// missing one.
TEST_F(StatsTest, EachAchievementConditionAtItsBoundary) {
  using Edit = std::function<void(Stats&)>;
  struct Case {
    const char* name;
    // Sets the fields a case is about and, where needed, others that keep a neighbouring condition
    // out. The runs of 1499 to 3000 points hold 7 buildings at once, because with 6 or fewer
    // SCORE_1000_WITHOUT_MORE_THAN_6_BUILDINGS would be asked for as well.
    Edit edit;
    // In the order the check issues them, which is why the island rows of a match come after its
    // score and speedrun rows.
    std::vector<A> expected;
  };
  // Every case starts from a fresh match record with a long play time (no speedrun).
  const Case cases[] = {
      {"fresh run", [](Stats&) {}, {}},
      {"total 1", [](Stats& s) { s.iTotalScore = 1; }, {A::FINISH_FIRST_MATCH}},
      {"total 1999", [](Stats& s) { s.iTotalScore = 1999; }, {A::FINISH_FIRST_MATCH}},
      {"total 2000", [](Stats& s) { s.iTotalScore = 2000; }, {A::FINISH_FIRST_MATCH, A::SCORE_TOTAL_2000}},
      {"total 9999", [](Stats& s) { s.iTotalScore = 9999; }, {A::FINISH_FIRST_MATCH, A::SCORE_TOTAL_2000}},
      {"total 10000", [](Stats& s) { s.iTotalScore = 10000; },
       {A::FINISH_FIRST_MATCH, A::SCORE_TOTAL_2000, A::SCORE_TOTAL_10000}},
      {"total 20000", [](Stats& s) { s.iTotalScore = 20000; },
       {A::FINISH_FIRST_MATCH, A::SCORE_TOTAL_2000, A::SCORE_TOTAL_10000, A::SCORE_TOTAL_20000}},
      {"total 19999", [](Stats& s) { s.iTotalScore = 19999; },
       {A::FINISH_FIRST_MATCH, A::SCORE_TOTAL_2000, A::SCORE_TOTAL_10000}},
      {"99 built", [](Stats& s) { s.iTotalBuildingsBuilt = 99; }, {}},
      {"100 built", [](Stats& s) { s.iTotalBuildingsBuilt = 100; }, {A::BUILDINGS_TOTAL_100}},
      {"499 built", [](Stats& s) { s.iTotalBuildingsBuilt = 499; }, {A::BUILDINGS_TOTAL_100}},
      {"500 built", [](Stats& s) { s.iTotalBuildingsBuilt = 500; }, {A::BUILDINGS_TOTAL_100, A::BUILDINGS_TOTAL_500}},
      {"999 built", [](Stats& s) { s.iTotalBuildingsBuilt = 999; }, {A::BUILDINGS_TOTAL_100, A::BUILDINGS_TOTAL_500}},
      {"1000 built", [](Stats& s) { s.iTotalBuildingsBuilt = 1000; },
       {A::BUILDINGS_TOTAL_100, A::BUILDINGS_TOTAL_500, A::BUILDINGS_TOTAL_1000}},
      {"9 islands in all", [](Stats& s) { s.iTotalIslandsReached = 9; }, {}},
      {"10 islands in all", [](Stats& s) { s.iTotalIslandsReached = 10; }, {A::ISLANDS_TOTAL_10}},
      {"19 islands in all", [](Stats& s) { s.iTotalIslandsReached = 19; }, {A::ISLANDS_TOTAL_10}},
      {"20 islands in all", [](Stats& s) { s.iTotalIslandsReached = 20; }, {A::ISLANDS_TOTAL_10, A::ISLANDS_TOTAL_20}},
      {"29 islands in all", [](Stats& s) { s.iTotalIslandsReached = 29; }, {A::ISLANDS_TOTAL_10, A::ISLANDS_TOTAL_20}},
      {"30 islands in all", [](Stats& s) { s.iTotalIslandsReached = 30; },
       {A::ISLANDS_TOTAL_10, A::ISLANDS_TOTAL_20, A::ISLANDS_TOTAL_30}},
      // Match scores: on a second island, so the first-island row stays out.
      {"run 499", [](Stats& s) { s.iHighscore = 499; s.iMaxIslandsReachedInAnyOrThisRun = 2; }, {A::ISLAND_REACH_2}},
      {"run 500", [](Stats& s) { s.iHighscore = 500; s.iMaxIslandsReachedInAnyOrThisRun = 2; },
       {A::SCORE_MATCH_500, A::ISLAND_REACH_2}},
      {"run 1499", [](Stats& s) { s.iHighscore = 1499; s.iMaxIslandsReachedInAnyOrThisRun = 2; s.iMaxBuildingsInInventoryInAnyOrThisRun = 7; },
       {A::SCORE_MATCH_500, A::ISLAND_REACH_2}},
      {"run 1500", [](Stats& s) { s.iHighscore = 1500; s.iMaxIslandsReachedInAnyOrThisRun = 2; s.iMaxBuildingsInInventoryInAnyOrThisRun = 7; },
       {A::SCORE_MATCH_500, A::SCORE_MATCH_1500, A::ISLAND_REACH_2}},
      {"run 2999", [](Stats& s) { s.iHighscore = 2999; s.iMaxIslandsReachedInAnyOrThisRun = 2; s.iMaxBuildingsInInventoryInAnyOrThisRun = 7; },
       {A::SCORE_MATCH_500, A::SCORE_MATCH_1500, A::ISLAND_REACH_2}},
      {"run 3000", [](Stats& s) { s.iHighscore = 3000; s.iMaxIslandsReachedInAnyOrThisRun = 2; s.iMaxBuildingsInInventoryInAnyOrThisRun = 7; },
       {A::SCORE_MATCH_500, A::SCORE_MATCH_1500, A::SCORE_MATCH_3000, A::ISLAND_REACH_2}},
      {"second island at 90.0 s", [](Stats& s) { s.iMaxIslandsReachedInAnyOrThisRun = 2; s.fTotalTimePlayed = 90.0f; },
       {A::SPEEDRUN_FIRST_ISLAND_IN_90_SEC, A::ISLAND_REACH_2}},
      {"second island at 90.01 s", [](Stats& s) { s.iMaxIslandsReachedInAnyOrThisRun = 2; s.fTotalTimePlayed = 90.01f; },
       {A::ISLAND_REACH_2}},
      {"third island at 260 s", [](Stats& s) { s.iMaxIslandsReachedInAnyOrThisRun = 3; s.fTotalTimePlayed = 260.0f; },
       {A::SPEEDRUN_SECOND_ISLAND_IN_240_SEC, A::ISLAND_REACH_2, A::ISLAND_REACH_3}},
      {"third island at 260.1 s", [](Stats& s) { s.iMaxIslandsReachedInAnyOrThisRun = 3; s.fTotalTimePlayed = 260.1f; },
       {A::ISLAND_REACH_2, A::ISLAND_REACH_3}},
      {"third island at 60 s", [](Stats& s) { s.iMaxIslandsReachedInAnyOrThisRun = 3; s.fTotalTimePlayed = 60.0f; },
       {A::SPEEDRUN_FIRST_ISLAND_IN_90_SEC, A::SPEEDRUN_SECOND_ISLAND_IN_240_SEC, A::ISLAND_REACH_2, A::ISLAND_REACH_3}},
      {"fourth island", [](Stats& s) { s.iMaxIslandsReachedInAnyOrThisRun = 4; },
       {A::ISLAND_REACH_2, A::ISLAND_REACH_3, A::ISLAND_REACH_4}},
      {"run of exactly 100", [](Stats& s) { s.iHighscore = 100; }, {A::TEN_BUILDINGS_BUT_FINISH_WITH_0_SCORE}},
      {"run of 101", [](Stats& s) { s.iHighscore = 101; }, {}},
      {"99 minus points", [](Stats& s) { s.iTotalNegativePoints = 99; }, {}},
      {"100 minus points", [](Stats& s) { s.iTotalNegativePoints = 100; }, {A::GET_A_TOTAL_OF_150_MINUS_POINTS_IN_ONE_MATCH}},
      {"last building 24", [](Stats& s) { s.liIPlacedBuildings = {3}; s.liIScorePerBuilding = {24}; }, {}},
      {"last building 25", [](Stats& s) { s.liIPlacedBuildings = {3}; s.liIScorePerBuilding = {25}; },
       {A::BUILDING_WITH_25_PLUS_POINTS}},
      {"last building 49", [](Stats& s) { s.liIPlacedBuildings = {3}; s.liIScorePerBuilding = {49}; },
       {A::BUILDING_WITH_25_PLUS_POINTS}},
      {"last building 50", [](Stats& s) { s.liIPlacedBuildings = {3}; s.liIScorePerBuilding = {50}; },
       {A::BUILDING_WITH_25_PLUS_POINTS, A::BUILDING_WITH_50_PLUS_POINTS}},
      {"last building 74", [](Stats& s) { s.liIPlacedBuildings = {3}; s.liIScorePerBuilding = {74}; },
       {A::BUILDING_WITH_25_PLUS_POINTS, A::BUILDING_WITH_50_PLUS_POINTS}},
      {"last building 75", [](Stats& s) { s.liIPlacedBuildings = {3}; s.liIScorePerBuilding = {75}; },
       {A::BUILDING_WITH_25_PLUS_POINTS, A::BUILDING_WITH_50_PLUS_POINTS, A::BUILDING_WITH_75_PLUS_POINTS}},
      {"only an earlier building scored 80", [](Stats& s) { s.liIPlacedBuildings = {3, 5}; s.liIScorePerBuilding = {80, 2}; }, {}},
      {"a travel last", [](Stats& s) {
         // The building rows look at the last placement only. Here that is a travel, whose 200
         // points would pass 25, 50 and 75 if it counted as a building, and the 80 before it is no
         // longer looked at.
         s.liIPlacedBuildings = {3, -1};
         s.liIScorePerBuilding = {80, 200};
         s.iMaxIslandsReachedInAnyOrThisRun = 2;
       },
       {A::ISLAND_REACH_2}},
      {"11 held at once", [](Stats& s) { s.iMaxBuildingsInInventoryInAnyOrThisRun = 11; }, {}},
      {"12 held at once", [](Stats& s) { s.iMaxBuildingsInInventoryInAnyOrThisRun = 12; },
       {A::HAVE_12_OR_MORE_BUILDINGS_IN_INVENTORY}},
      {"1000 with at most 6 held", [](Stats& s) { s.iHighscore = 1000; s.iMaxIslandsReachedInAnyOrThisRun = 2; s.iMaxBuildingsInInventoryInAnyOrThisRun = 6; },
       {A::SCORE_MATCH_500, A::ISLAND_REACH_2, A::SCORE_1000_WITHOUT_MORE_THAN_6_BUILDINGS}},
      {"999 with at most 6 held", [](Stats& s) { s.iHighscore = 999; s.iMaxIslandsReachedInAnyOrThisRun = 2; s.iMaxBuildingsInInventoryInAnyOrThisRun = 6; },
       {A::SCORE_MATCH_500, A::ISLAND_REACH_2}},
      {"1000 with 7 held", [](Stats& s) { s.iHighscore = 1000; s.iMaxIslandsReachedInAnyOrThisRun = 2; s.iMaxBuildingsInInventoryInAnyOrThisRun = 7; },
       {A::SCORE_MATCH_500, A::ISLAND_REACH_2}},
      {"800 on the first island", [](Stats& s) { s.iHighscore = 800; s.iMaxBuildingsInInventoryInAnyOrThisRun = 7; },
       {A::SCORE_MATCH_500, A::SCORE_FIRST_ISLAND_800}},
      {"799 on the first island", [](Stats& s) { s.iHighscore = 799; s.iMaxBuildingsInInventoryInAnyOrThisRun = 7; },
       {A::SCORE_MATCH_500}},
      {"800 on the second island", [](Stats& s) { s.iHighscore = 800; s.iMaxIslandsReachedInAnyOrThisRun = 2; s.iMaxBuildingsInInventoryInAnyOrThisRun = 7; },
       {A::SCORE_MATCH_500, A::ISLAND_REACH_2}},
      // A lifetime record is tested against the totals only, whatever else it holds.
      {"lifetime record", [](Stats& s) {
         // Replaces the prepared match record altogether, including its long play time. The fields
         // after the three totals are then given values that would earn requests in a match: 3000
         // points, a fourth island, 10 seconds, 12 held and a last building of 90. None of them
         // may show up in the result.
         s = Stats(true);
         s.iTotalScore = 2000;
         s.iTotalBuildingsBuilt = 100;
         s.iTotalIslandsReached = 10;
         s.iHighscore = 3000;
         s.iMaxIslandsReachedInAnyOrThisRun = 4;
         s.fTotalTimePlayed = 10;
         s.iTotalNegativePoints = 500;
         s.iMaxBuildingsInInventoryInAnyOrThisRun = 12;
         s.liIPlacedBuildings = {3};
         s.liIScorePerBuilding = {90};
       },
       {A::FINISH_FIRST_MATCH, A::SCORE_TOTAL_2000, A::BUILDINGS_TOTAL_100, A::ISLANDS_TOTAL_10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stats s(false);
    // Far beyond the 90 and 260 seconds at which the speedrun rows end, so a case that merely
    // reaches a second or third island does not earn one. Speedrun cases set their own time in the
    // edit, which is why this comes first.
    s.fTotalTimePlayed = 10000;
    c.edit(s);
    EXPECT_EQ(Requests(s), c.expected);
    // The check neither changes the record nor remembers what it has asked for, so a second call
    // on the same record gives the same list.
    EXPECT_EQ(Requests(s), c.expected) << "every check asks again";
  }
}

}  // namespace
