// StatsManager: the statistics statics and their reset.
#include "game/stats_manager.h"

#include "game/tutorial_manager.h"
#include "platform/core/engine.h"

Stats StatsManager::statsMatch{false};
Stats StatsManager::statsGlobal{true};

void StatsManager::OnGameStart() {
  // Reading the lifetime file comes with the statistics file work.
  TutorialManager::AfterLoad();
}

void StatsManager::OnMatchEnd() {
  // Merging and writing the lifetime file come with the statistics file work.
}

void StatsManager::UnlockAchievementTest(Stats::EAchievement) {}

PEL_RESET_HOOK(stats_manager) {
  StatsManager::statsMatch = Stats(false);
  StatsManager::statsGlobal = Stats(true);
}
