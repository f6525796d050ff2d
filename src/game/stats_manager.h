// StatsManager: the match and lifetime statistics records and the lifetime statistics file.
#pragma once
#include <filesystem>
#include <string>

#include "game/stats.h"
#include "platform/core/event.h"

class StatsManager {
 public:
  static Stats statsMatch;
  static Stats statsGlobal;
  static inline const std::string FILE_NAME = "StatsV06";
  static inline const std::string FILE_EXTENSION = ".stats";
  /// Added to the name of a lifetime file that cannot be read, which is kept rather than overwritten.
  static inline const std::string DAMAGED_EXTENSION = ".damaged";

  /// Raised for every unlock request; the leaderboard glue passes it to the service, where one
  /// runs (none in this build, so an unlock changes nothing).
  static inline pel::Event<Stats::EAchievement> eventOnUnlockRequest;

  /// Reads the lifetime record (unless a match end already had to) and arms the tutorial; called
  /// once at game start.
  static void OnGameStart();
  /// Ends the run's statistics: merges the match into the lifetime record, checks both for
  /// achievements and writes the lifetime file. A run is merged once: ending the same record
  /// again (a new game after a game over) or a run that never began adds nothing.
  static void OnMatchEnd();
  /// Reads the lifetime file. A missing file changes nothing; one that cannot be decoded is
  /// logged, moved aside (its name + ".damaged") and replaced by a file of the record in memory.
  static void LoadGlobalStats();
  /// Writes the lifetime record atomically; false (logged) when it could not be written, or when
  /// a damaged file could not be moved aside and would be lost.
  static bool SaveGlobalStats();
  /// The data folder / (_strName + ".stats").
  static std::filesystem::path StrSaveFileNameToFullPath(const std::string& _strName);
  /// A run booked below 500000 points is believable; none means the match record.
  static bool BDoStatsSurviveSanityCheck(const Stats* _statsCheck = nullptr);
  /// The unlock hook.
  static void UnlockAchievementTest(Stats::EAchievement _eAchievement);

  /// Set when a damaged lifetime file could not be moved aside: writing would destroy it.
  static inline bool bKeepDamagedFile = false;
  /// The lifetime file was read this session; nothing is merged into or written over it before.
  static inline bool bGlobalStatsLoaded = false;
  /// The match record as it was last merged.
  static inline Stats statsMatchMerged{false};

 private:
  static bool MoveAside(const std::filesystem::path& _file);
};
