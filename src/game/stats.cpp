// Stats: construction of a statistics record.
#include "game/stats.h"

Stats::Stats(bool _bGlobalStats) : bGlobalStats(_bGlobalStats) {
  if (!_bGlobalStats) {
    iMaxIslandsReachedInAnyOrThisRun = 1;
    iTotalIslandsReached = 1;
  }
}

void Stats::CheckForAchievements() {
  // The conditions and their unlock requests come with the achievements work.
}
