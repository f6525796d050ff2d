// IslandPlusScoreGoal: one island of a run and the score to gain on it.
#pragma once

class IslandPlusScoreGoal {
 public:
  /// Points needed on this island.
  int iScoreGoal = 0;
};
