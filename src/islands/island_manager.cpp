// IslandManager: singleton and the island bookkeeping other parts call.
#include "islands/island_manager.h"

#include "platform/content/registry.h"

void IslandManager::Awake() { singleton = this; }

void IslandManager::BlockCurrentIslandFromAppearingAgain() { liIIslandsInThisRun.push_back(iCurrentIslandId); }

PEL_REGISTER_RECORD(IslandPlusScoreGoal) { PEL_FIELD(iScoreGoal); }
PEL_REGISTER_COMPONENT(IslandManager) {
  PEL_FIELD(liIslandsAndGoals);
  PEL_FIELD(iCurrentIslandIndex);
  PEL_METHOD(BlockCurrentIslandFromAppearingAgain);
}
