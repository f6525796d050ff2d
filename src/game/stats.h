// Stats: one statistics record, used both for the run in progress and for the lifetime totals.
#pragma once
#include <vector>

class Stats {
 public:
  enum class EAchievement : int {
    SCORE_MATCH_500 = 0,
    SCORE_MATCH_1500 = 1,
    SCORE_MATCH_3000 = 2,
    ISLAND_REACH_2 = 3,
    ISLAND_REACH_3 = 4,
    ISLAND_REACH_4 = 5,
    BUILDING_WITH_25_PLUS_POINTS = 6,
    BUILDING_WITH_50_PLUS_POINTS = 7,
    BUILDING_WITH_75_PLUS_POINTS = 8,
    HAVE_12_OR_MORE_BUILDINGS_IN_INVENTORY = 9,
    FINISH_FIRST_MATCH = 10,
    SCORE_TOTAL_2000 = 11,
    SCORE_TOTAL_10000 = 12,
    SCORE_TOTAL_20000 = 13,
    BUILDINGS_TOTAL_100 = 14,
    BUILDINGS_TOTAL_500 = 15,
    BUILDINGS_TOTAL_1000 = 16,
    ISLANDS_TOTAL_10 = 17,
    ISLANDS_TOTAL_20 = 18,
    ISLANDS_TOTAL_30 = 19,
    SPEEDRUN_FIRST_ISLAND_IN_90_SEC = 20,
    SPEEDRUN_SECOND_ISLAND_IN_240_SEC = 21,
    TEN_BUILDINGS_BUT_FINISH_WITH_0_SCORE = 22,
    GET_A_TOTAL_OF_150_MINUS_POINTS_IN_ONE_MATCH = 23,
    SCORE_1000_WITHOUT_MORE_THAN_6_BUILDINGS = 24,
    SCORE_FIRST_ISLAND_800 = 25,
  };

  // Declaration order is the member order in files; keep it.
  bool bGlobalStats = false;
  int iHighscore = 0;
  int iMaxIslandsReachedInAnyOrThisRun = 0;
  int iMaxIslandsReachedInBestRun = 0;
  int iMaxBuildingsInInventoryInAnyOrThisRun = 0;
  int iTotalNegativePoints = 0;
  int iTotalScore = 0;
  int iTotalIslandsReached = 0;
  int iTotalBuildingsBuilt = 0;
  float fTotalTimePlayed = 0.0f;
  int iBuildingsBuilt = 0;
  int iReceivedBuildings = 0;
  int iBuildingPacksUnlocked = 0;
  std::vector<int> liIPlacedBuildings;
  std::vector<int> liIScorePerBuilding;
  std::vector<int> liIReceivedBuildings;
  std::vector<int> liIRequiredScoreForPack;
  std::vector<int> liIWentToNextIslandAtScores;

  /// A match record counts its first island as reached.
  explicit Stats(bool _bGlobalStats = false);

  /// Merges a finished run into this lifetime record: the best run's details when it scored
  /// higher (a tie keeps the earlier run), the maxima and the totals always. A run that fails
  /// the sanity check is not merged at all.
  void MergeWithStats(const Stats& _stats);
  /// Evaluates the achievement conditions; each one met issues an unlock request, every time.
  /// A lifetime record is tested against the totals only.
  void CheckForAchievements() const;

  bool operator==(const Stats&) const = default;
};
