// StatsManager: the statics holding the match and the lifetime statistics records.
#pragma once
#include <string>

#include "game/stats.h"

class StatsManager {
 public:
  static Stats statsMatch;
  static Stats statsGlobal;
  static inline const std::string FILE_NAME = "StatsV06";
  static inline const std::string FILE_EXTENSION = ".stats";

  /// Reads the lifetime record and arms the tutorial; called once at game start.
  static void OnGameStart();
  /// Ends the run's statistics (merge into the lifetime record and write it).
  static void OnMatchEnd();
  /// The unlock hook; no achievement service is connected.
  static void UnlockAchievementTest(Stats::EAchievement _eAchievement);
};
