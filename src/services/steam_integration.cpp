// SteamIntegration: the find, download and upload chain over the client's asynchronous calls.
#include "services/steam_integration.h"

#include "game/stats_manager.h"
#include "platform/content/registry.h"
#include "services/leaderboard_client.h"

// Runs a chain of asynchronous leaderboard calls: Start asks for the board, the find answer stores
// its handle and starts two downloads, and their answers fill the entries that the static
// read-outs and the leaderboard screen use. Answers arrive through the callbacks that Update
// pumps, so nothing in the chain advances without it. Statistics and achievements take a separate,
// direct path that does not need the board. Methods that use the client fetch it anew and return
// quietly when there is none.
bool SteamIntegration::BClientPresent() { return LeaderboardClient::Get() != nullptr; }

void SteamIntegration::Awake() {
  // The first instance keeps the role; a later one does not replace it while the reference still
  // resolves.
  if (!singleton) singleton = this;
}

void SteamIntegration::Start() {
  GetHighscoreLeaderboard();
  // The statistics' achievement checks ask here; without a client the unlock does nothing.
  StatsManager::eventOnUnlockRequest.Add(this, [this](Stats::EAchievement a) { UnlockAchievement(StrAchievementName(a)); });
}

void SteamIntegration::Update() {
  // Handlers bound through the CallResult members wait for this; it has to run each frame for
  // answers to be delivered.
  if (LeaderboardClient* c = LeaderboardClient::Get()) c->RunCallbacks();
}

void SteamIntegration::GetHighscoreLeaderboard() {
  LeaderboardClient* c = LeaderboardClient::Get();
  if (!c) return;
  // The handler is bound only once the call has returned its handle. Asking again before the
  // answer comes cancels the earlier wait, so only the newest request is answered.
  OnHighscoreLeaderboardFindCallResult.Set(c->FindLeaderboard(LEADERBOARD_NAME),
                                           [this](LeaderboardFindResult_t* r, bool io) { OnLeaderboardFindResult(r, io); });
}

void SteamIntegration::OnLeaderboardFindResult(LeaderboardFindResult_t* pCallback, bool bIOFailure) {
  // A failed call carries no answer worth reading.
  if (bIOFailure || !pCallback || !pCallback->m_bLeaderboardFound) return;
  // Stored before the download starts, because DownloadHighscore reads the handle from this field.
  highscoreLeaderboard = pCallback->m_hSteamLeaderboard;
  DownloadHighscore();
}

void SteamIntegration::DownloadHighscore() {
  LeaderboardClient* c = LeaderboardClient::Get();
  if (!c) return;
  const CSteamID me = c->GetSteamID();
  // The two downloads return the same result type but need a CallResult each: a second Set on one
  // object would cancel the first request.
  OnPlayerHighscoreDownloadedCallResult.Set(
      c->DownloadLeaderboardEntriesForUsers(highscoreLeaderboard, {me}),
      [this](LeaderboardScoresDownloaded_t* r, bool io) { OnPlayerHighscoreDownloaded(r, io); });
  // The range is relative to the player and inclusive: -5 to 5 is 5 + 1 + 5 = 11 entries, which
  // must agree with kEntriesAroundPlayer.
  OnHighscoreRangeDownloadedCallResult.Set(
      c->DownloadLeaderboardEntries(highscoreLeaderboard, k_ELeaderboardDataRequestGlobalAroundUser, -5, 5),
      [this](LeaderboardScoresDownloaded_t* r, bool io) { OnHighscoreRangeDownloaded(r, io); });
}

void SteamIntegration::OnPlayerHighscoreDownloaded(LeaderboardScoresDownloaded_t* pCallback, bool bIOFailure) {
  LeaderboardClient* c = LeaderboardClient::Get();
  // On failure the previously downloaded entry stays as it was.
  if (bIOFailure || !pCallback || !c) return;
  playerHighscoreEntry = pCallback->m_hSteamLeaderboardEntries;
  // Index 0 is enough because the request named a single user; no detail values are asked for,
  // hence the null buffer of length 0.
  LeaderboardEntry_t e;
  // No entry (the player never posted) reads as the empty entry.
  if (!c->GetDownloadedLeaderboardEntry(playerHighscoreEntry, 0, &e, nullptr, 0)) e = LeaderboardEntry_t();
  currentHighscoreEntry = e;
}

void SteamIntegration::OnHighscoreRangeDownloaded(LeaderboardScoresDownloaded_t* pCallback, bool bIOFailure) {
  LeaderboardClient* c = LeaderboardClient::Get();
  if (bIOFailure || !pCallback || !c) return;
  highscoreEntries5AroundPlayer = pCallback->m_hSteamLeaderboardEntries;
  // Near the top or the end of the board fewer entries come back; the rest read as empty.
  for (int i = 0; i < kEntriesAroundPlayer; ++i) {
    LeaderboardEntry_t e;
    // All slots are written on each download. If 7 entries come back, slots 0 to 6 are filled and
    // 7 to 10 are reset, so no row of an earlier download lingers.
    if (!c->GetDownloadedLeaderboardEntry(highscoreEntries5AroundPlayer, i, &e, nullptr, 0)) e = LeaderboardEntry_t();
    currentHighscoreEntries5AroundPlayer[static_cast<size_t>(i)] = e;
  }
}

void SteamIntegration::OnHighscoreUploaded(LeaderboardScoreUploaded_t*, bool) {}

void SteamIntegration::SubmitHighscore(const Stats& _stats) {
  LeaderboardClient* c = LeaderboardClient::Get();
  // A handle of 0 means the board has not been found yet; a score posted then is dropped, not
  // queued for later.
  if (!c || highscoreLeaderboard == 0) return;
  OnHighscoreLeaderboardScoreUploadedCallResult.Set(
      c->UploadLeaderboardScore(highscoreLeaderboard, k_ELeaderboardUploadScoreMethodKeepBest, _stats.iHighscore,
                                nullptr, 0),
      [this](LeaderboardScoreUploaded_t* r, bool io) { OnHighscoreUploaded(r, io); });
}

void SteamIntegration::IncrementStat(const std::string& statName, int amount) {
  LeaderboardClient* c = LeaderboardClient::Get();
  if (!c) return;
  int32_t value = 0;
  if (!c->GetStat(statName, &value)) return;  // unknown statistic or stats not yet received
  // Read, add, write back: a stored 4 with amount 3 becomes 7. StoreStats follows to send the
  // changed value on.
  c->SetStat(statName, value + amount);
  c->StoreStats();
}

void SteamIntegration::UnlockAchievement(const std::string& achievementName) {
  LeaderboardClient* c = LeaderboardClient::Get();
  if (!c) return;
  // Stored only when the client accepts the name, so a rejected one causes no store request.
  if (c->SetAchievement(achievementName)) c->StoreStats();
}

// The returned text is the identifier handed to SetAchievement, so renaming an enumerator must not
// change its string here. The switch has no default, which lets compilers warn about an enumerator
// left out.
std::string SteamIntegration::StrAchievementName(Stats::EAchievement eAchievement) {
  using A = Stats::EAchievement;
  switch (eAchievement) {
    case A::SCORE_MATCH_500: return "SCORE_MATCH_500";
    case A::SCORE_MATCH_1500: return "SCORE_MATCH_1500";
    case A::SCORE_MATCH_3000: return "SCORE_MATCH_3000";
    case A::ISLAND_REACH_2: return "ISLAND_REACH_2";
    case A::ISLAND_REACH_3: return "ISLAND_REACH_3";
    case A::ISLAND_REACH_4: return "ISLAND_REACH_4";
    case A::BUILDING_WITH_25_PLUS_POINTS: return "BUILDING_WITH_25_PLUS_POINTS";
    case A::BUILDING_WITH_50_PLUS_POINTS: return "BUILDING_WITH_50_PLUS_POINTS";
    case A::BUILDING_WITH_75_PLUS_POINTS: return "BUILDING_WITH_75_PLUS_POINTS";
    case A::HAVE_12_OR_MORE_BUILDINGS_IN_INVENTORY: return "HAVE_12_OR_MORE_BUILDINGS_IN_INVENTORY";
    case A::FINISH_FIRST_MATCH: return "FINISH_FIRST_MATCH";
    case A::SCORE_TOTAL_2000: return "SCORE_TOTAL_2000";
    case A::SCORE_TOTAL_10000: return "SCORE_TOTAL_10000";
    case A::SCORE_TOTAL_20000: return "SCORE_TOTAL_20000";
    case A::BUILDINGS_TOTAL_100: return "BUILDINGS_TOTAL_100";
    case A::BUILDINGS_TOTAL_500: return "BUILDINGS_TOTAL_500";
    case A::BUILDINGS_TOTAL_1000: return "BUILDINGS_TOTAL_1000";
    case A::ISLANDS_TOTAL_10: return "ISLANDS_TOTAL_10";
    case A::ISLANDS_TOTAL_20: return "ISLANDS_TOTAL_20";
    case A::ISLANDS_TOTAL_30: return "ISLANDS_TOTAL_30";
    case A::SPEEDRUN_FIRST_ISLAND_IN_90_SEC: return "SPEEDRUN_FIRST_ISLAND_IN_90_SEC";
    case A::SPEEDRUN_SECOND_ISLAND_IN_240_SEC: return "SPEEDRUN_SECOND_ISLAND_IN_240_SEC";
    case A::TEN_BUILDINGS_BUT_FINISH_WITH_0_SCORE: return "TEN_BUILDINGS_BUT_FINISH_WITH_0_SCORE";
    case A::GET_A_TOTAL_OF_150_MINUS_POINTS_IN_ONE_MATCH: return "GET_A_TOTAL_OF_150_MINUS_POINTS_IN_ONE_MATCH";
    case A::SCORE_1000_WITHOUT_MORE_THAN_6_BUILDINGS: return "SCORE_1000_WITHOUT_MORE_THAN_6_BUILDINGS";
    case A::SCORE_FIRST_ISLAND_800: return "SCORE_FIRST_ISLAND_800";
  }
  // Reached for a value without a case: 99 would give "ACHIEVEMENT_99".
  return "ACHIEVEMENT_" + std::to_string(static_cast<int>(eAchievement));
}

int SteamIntegration::IOnlineHighscore() {
  const SteamIntegration* s = singleton.get();
  return s ? s->currentHighscoreEntry.m_nScore : 0;
}

std::string SteamIntegration::StrOnlineRank() {
  const SteamIntegration* s = singleton.get();
  // Rank 0 marks the empty entry, so a player without a place gets no "#0".
  if (!s || s->currentHighscoreEntry.m_nGlobalRank <= 0) return {};
  return "#" + std::to_string(s->currentHighscoreEntry.m_nGlobalRank);
}

PEL_REGISTER_COMPONENT(SteamIntegration) {}
