// LeaderboardClient: what the game asks of the leaderboard service's client (user, friends, stats).
#pragma once
#include <string>
#include <vector>

#include "services/steam_types.h"

/// The calls the game makes; asynchronous ones return a call handle that the client later
/// completes through SteamCallResults when RunCallbacks runs.
class LeaderboardClient {
 public:
  virtual ~LeaderboardClient() = default;

  // User interface.
  virtual CSteamID GetSteamID() = 0;
  // Friends interface.
  virtual std::string GetFriendPersonaName(CSteamID user) = 0;
  // User statistics interface.
  virtual SteamAPICall_t FindLeaderboard(const std::string& name) = 0;
  virtual SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, ELeaderboardDataRequest request,
                                                    int rangeStart, int rangeEnd) = 0;
  virtual SteamAPICall_t DownloadLeaderboardEntriesForUsers(SteamLeaderboard_t board,
                                                            const std::vector<CSteamID>& users) = 0;
  /// Reads entry `index` of a download into `entry`; false (entry untouched) when there is none.
  virtual bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                             int32_t* details, int detailsMax) = 0;
  virtual SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method,
                                                int32_t score, const int32_t* details, int detailsCount) = 0;
  virtual bool GetStat(const std::string& name, int32_t* value) = 0;
  virtual bool SetStat(const std::string& name, int32_t value) = 0;
  virtual bool SetAchievement(const std::string& name) = 0;
  virtual bool StoreStats() = 0;
  /// Completes the calls whose answers have arrived.
  virtual void RunCallbacks() = 0;

  /// The running client; null where the service is absent (this build), set by hosts that have one.
  static LeaderboardClient* Get();
  static void Set(LeaderboardClient* client);
};
