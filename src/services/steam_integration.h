// SteamIntegration: the glue to the leaderboard service: the highscore board, posting, stats.
#pragma once
#include <array>
#include <string>

#include "game/stats.h"
#include "platform/core/core.h"
#include "services/steam_types.h"

class LeaderboardClient;

/// One per scene. Where no client is present every operation does nothing, no lookup is asked
/// for and the player's entry stays empty.
class SteamIntegration : public pel::Component {
 public:
  static inline pel::Ref<SteamIntegration> singleton;
  static constexpr const char* LEADERBOARD_NAME = "LB_HIGHEST_SCORE";
  static constexpr int kEntriesAroundPlayer = 11;  ///< five above, the player, five below

  /// The player's own entry; all zero until downloaded.
  LeaderboardEntry_t currentHighscoreEntry;
  std::array<LeaderboardEntry_t, kEntriesAroundPlayer> currentHighscoreEntries5AroundPlayer{};
  SteamLeaderboard_t highscoreLeaderboard = 0;
  SteamLeaderboardEntries_t playerHighscoreEntry = 0;
  SteamLeaderboardEntries_t highscoreEntries5AroundPlayer = 0;
  CallResult<LeaderboardFindResult_t> OnHighscoreLeaderboardFindCallResult;
  CallResult<LeaderboardScoresDownloaded_t> OnPlayerHighscoreDownloadedCallResult;
  CallResult<LeaderboardScoresDownloaded_t> OnHighscoreRangeDownloadedCallResult;
  CallResult<LeaderboardScoreUploaded_t> OnHighscoreLeaderboardScoreUploadedCallResult;

  static SteamIntegration* Singleton() { return singleton.get(); }
  /// Whether the service's client runs in this process.
  static bool BClientPresent();

  /// Asks for the board LEADERBOARD_NAME (at start, when a client is present).
  void GetHighscoreLeaderboard();
  void OnLeaderboardFindResult(LeaderboardFindResult_t* pCallback, bool bIOFailure);
  /// The player's own entry and the eleven around the player.
  void DownloadHighscore();
  void OnPlayerHighscoreDownloaded(LeaderboardScoresDownloaded_t* pCallback, bool bIOFailure);
  void OnHighscoreRangeDownloaded(LeaderboardScoresDownloaded_t* pCallback, bool bIOFailure);
  void OnHighscoreUploaded(LeaderboardScoreUploaded_t* pCallback, bool bIOFailure);
  /// Posts the record's highscore to the board (the board keeps the player's best).
  void SubmitHighscore(const Stats& _stats);
  void IncrementStat(const std::string& statName, int amount);
  void UnlockAchievement(const std::string& achievementName);
  /// The service's name of an achievement: the enumerator's own name.
  static std::string StrAchievementName(Stats::EAchievement eAchievement);

  // For the highscore panel: the player's online best (0 without an entry) and place ("#12", or
  // empty while the player has no place).
  static int IOnlineHighscore();
  static std::string StrOnlineRank();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
