// IslandManager: singleton and the island bookkeeping other parts call.
#include "islands/island_manager.h"

void IslandManager::Awake() { singleton = this; }

void IslandManager::BlockCurrentIslandFromAppearingAgain() { liIIslandsInThisRun.push_back(iCurrentIslandId); }
