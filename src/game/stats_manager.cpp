// StatsManager: match end, the lifetime statistics file and the statistics statics' reset.
#include "game/stats_manager.h"

#include <system_error>

#include "game/tutorial_manager.h"
#include "persistence/game_files.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"
#include "services/steam_integration.h"

namespace fs = std::filesystem;

Stats StatsManager::statsMatch{false};
Stats StatsManager::statsGlobal{true};

void StatsManager::OnGameStart() {
  // The start-up new game may already have ended the (empty) match and read the file for it.
  if (!bGlobalStatsLoaded) LoadGlobalStats();
  TutorialManager::AfterLoad();
}

void StatsManager::OnMatchEnd() {
  // A match can end before the game's start step has run (the start-up new game): read the file
  // first, or the record in memory would be written over the player's highscore.
  if (!bGlobalStatsLoaded) LoadGlobalStats();
  // The match record is only replaced by the next new game, so a game over followed by a new game
  // ends it twice; and the new game at a first start ends a run that never began (its first pack
  // is booked, but not a frame was played nor a building placed).
  const bool began = statsMatch.fTotalTimePlayed > 0 || !statsMatch.liIPlacedBuildings.empty();
  if (began && statsMatch != statsMatchMerged) {
    statsGlobal.MergeWithStats(statsMatch);
    statsMatchMerged = statsMatch;
  }
  statsMatch.CheckForAchievements();
  statsGlobal.CheckForAchievements();
  // The lifetime record: its best also carries runs that ended while the service was away.
  if (SteamIntegration* steam = SteamIntegration::Singleton()) steam->SubmitHighscore(statsGlobal);
  SaveGlobalStats();
}

fs::path StatsManager::StrSaveFileNameToFullPath(const std::string& _strName) {
  return pel::Storage::DataFolder() / (_strName + FILE_EXTENSION);
}

bool StatsManager::BDoStatsSurviveSanityCheck(const Stats* _statsCheck) {
  const Stats& s = _statsCheck ? *_statsCheck : statsMatch;
  return s.iHighscore < 500000;
}

void StatsManager::UnlockAchievementTest(Stats::EAchievement _eAchievement) { eventOnUnlockRequest.Invoke(_eAchievement); }

void StatsManager::LoadGlobalStats() {
  bGlobalStatsLoaded = true;
  const fs::path file = StrSaveFileNameToFullPath(FILE_NAME);
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (!fs::exists(st)) return;
  if (!fs::is_regular_file(st)) {
    // Not ours to move or replace; writing will fail and say so.
    pel::Log::Warning("[stats] " + file.string() + ": not a regular file; the lifetime statistics start empty");
    return;
  }
  pel::Result<std::vector<uint8_t>> bytes = pel::Storage::ReadFile(file, 16u << 20);
  std::string problem;
  if (!bytes) {
    problem = bytes.error();
  } else {
    pel::Result<Stats> decoded = DecodeStats(*bytes);
    if (decoded) {
      statsGlobal = std::move(decoded).value();
      return;
    }
    problem = decoded.error();
  }
  pel::Log::Warning("[stats] " + file.string() + ": " + problem);
  // Keep the player's old file (and its highscore) before a fresh one takes its place.
  if (!MoveAside(file)) return;
  SaveGlobalStats();
}

bool StatsManager::MoveAside(const fs::path& _file) {
  std::error_code ec;
  fs::path target = _file;
  target += DAMAGED_EXTENSION;
  // An older damaged file stays too: the new one gets the next free number.
  for (int i = 2; fs::exists(fs::symlink_status(target, ec)) && i < 1000; ++i) {
    target = _file;
    target += DAMAGED_EXTENSION + "." + std::to_string(i);
  }
  fs::rename(_file, target, ec);
  if (ec) {
    bKeepDamagedFile = true;
    pel::Log::Error("[stats] cannot move " + _file.string() + " aside: " + ec.message() +
                    "; it is left as it is and no lifetime statistics are written this session");
    return false;
  }
  pel::Log::Warning("[stats] the unreadable file is kept as " + target.string() + "; a fresh one is written");
  return true;
}

bool StatsManager::SaveGlobalStats() {
  const fs::path file = StrSaveFileNameToFullPath(FILE_NAME);
  if (bKeepDamagedFile) {
    pel::Log::Warning("[stats] " + file.string() + ": not written, the damaged file there is kept");
    return false;
  }
  pel::Status written = pel::Storage::WriteFileAtomic(file, EncodeStats(statsGlobal));
  if (!written) {
    pel::Log::Warning("[stats] " + file.string() + ": " + written.error());
    return false;
  }
  return true;
}

PEL_RESET_HOOK(stats_manager) {
  StatsManager::statsMatch = Stats(false);
  StatsManager::statsGlobal = Stats(true);
  StatsManager::eventOnUnlockRequest.RemoveAll();
  StatsManager::bKeepDamagedFile = false;
  StatsManager::bGlobalStatsLoaded = false;
  StatsManager::statsMatchMerged = Stats(false);
}
