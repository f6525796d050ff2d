// IslandManager: the island sequence of a run.
#pragma once
#include <vector>

#include "islands/island_plus_score_goal.h"
#include "platform/core/core.h"

class IslandManager : public pel::Component {
 public:
  static inline pel::Ref<IslandManager> singleton;

  /// Entry k belongs to the k-th island of a run; the last entry serves every later island.
  std::vector<IslandPlusScoreGoal> liIslandsAndGoals;
  int iCurrentIslandIndex = 0;
  /// Template indices of the islands already played in this run.
  std::vector<int> liIIslandsInThisRun;
  int iCurrentIslandId = 0;

  /// Keeps the current island from being chosen again in this run.
  void BlockCurrentIslandFromAppearingAgain();

 protected:
  void Awake() override;
};
