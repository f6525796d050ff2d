// ScriptedLeaderboardClient: a leaderboard service in memory that answers as the real one would.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/leaderboard_client.h"

namespace pel::test {

// Keeps a leaderboard, stats and achievements in memory and answers requests in two stages. A
// request works out its answer at once, queues the completion and returns a call handle; the
// completion is delivered only when RunCallbacks is called, so a test decides when results arrive.
// Downloaded rows are stored under a second handle, from which they are read one at a time. Tests
// set the public fields to shape the answers and read the call list to see what was asked.
class ScriptedLeaderboardClient : public LeaderboardClient {
 public:
  static constexpr SteamLeaderboard_t kBoard = 4242;
  struct Player {
    CSteamID id;
    int32_t score;
    std::string name;
  };
  /// The board, best first (ranks follow the order).
  std::vector<Player> board;
  CSteamID me = 0;
  bool boardExists = true;
  bool downloadsFail = false;
  // Not a full record: name lookups, GetStat, StoreStats and RunCallbacks add nothing, and
  // StoreStats is counted in stores instead.
  std::vector<std::string> calls;
  std::map<std::string, int32_t> stats;
  std::set<std::string> achievements;
  int stores = 0;

  /// `count` players with falling scores; the player stands at `myRank` (1 is the top).
  void MakeBoard(int count, int myRank) {
    board.clear();
    for (int i = 0; i < count; ++i)
      board.push_back({1000u + static_cast<CSteamID>(i), 5000 - 37 * i, "Player " + std::to_string(i + 1)});
    // myRank must lie between 1 and count, since it is used as an index without a check. With
    // MakeBoard(10, 3) the player is the third row, id 1002 with score 5000 - 37 * 2 = 4926.
    me = board[static_cast<size_t>(myRank - 1)].id;
    board[static_cast<size_t>(myRank - 1)].name = "Me";
  }

  CSteamID GetSteamID() override {
    calls.push_back("GetSteamID");
    return me;
  }
  std::string GetFriendPersonaName(CSteamID user) override {
    for (const Player& p : board)
      if (p.id == user) return p.name;
    return "[unknown]";
  }
  SteamAPICall_t FindLeaderboard(const std::string& name) override {
    calls.push_back("FindLeaderboard " + name);
    // Incremented before use, so the first handle is 1 and 0 is not handed out as a call.
    const SteamAPICall_t h = ++next_;
    LeaderboardFindResult_t r;
    r.m_bLeaderboardFound = boardExists && name == "LB_HIGHEST_SCORE";
    r.m_hSteamLeaderboard = r.m_bLeaderboardFound ? kBoard : 0;
    // Queued instead of completed here, so the caller has the handle, and can register for it,
    // before the result comes. The lambda holds copies because the locals are gone by then.
    Later([h, r] { SteamCallResults::Complete(h, r, false); });
    return h;
  }
  SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t b, ELeaderboardDataRequest request, int start,
                                            int end) override {
    calls.push_back("DownloadLeaderboardEntries " + std::to_string(request) + " " + std::to_string(start) + " " +
                    std::to_string(end));
    std::vector<LeaderboardEntry_t> rows;
    const int mine = RankOf(me);
    // start and end are offsets from the player's own rank, cut off at both ends of the board. At
    // rank 2 of 10 with -4 and 5, the ranks run from max(1, -2) = 1 to min(10, 7) = 7. Another
    // request type, another board or a player without a rank gives no rows.
    if (b == kBoard && request == k_ELeaderboardDataRequestGlobalAroundUser && mine > 0)
      for (int rank = std::max(1, mine + start); rank <= std::min<int>(static_cast<int>(board.size()), mine + end); ++rank)
        rows.push_back(Entry(rank));
    return Downloaded(b, std::move(rows));
  }
  SteamAPICall_t DownloadLeaderboardEntriesForUsers(SteamLeaderboard_t b, const std::vector<CSteamID>& users) override {
    std::string who;
    for (CSteamID u : users) who += " " + std::to_string(u);
    calls.push_back("DownloadLeaderboardEntriesForUsers" + who);
    std::vector<LeaderboardEntry_t> rows;
    // Rows follow the order of the users asked for, not their ranks, and a user who is not on the
    // board is left out.
    for (CSteamID u : users)
      if (int rank = RankOf(u); b == kBoard && rank > 0) rows.push_back(Entry(rank));
    return Downloaded(b, std::move(rows));
  }
  bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                     int32_t* details, int detailsMax) override {
    // Leaves a trace in the call list if a caller wants score details, so a test that compares the
    // list will notice.
    if (details || detailsMax != 0) calls.push_back("details asked for");
    auto it = downloads_.find(entries);
    // An unknown handle or an index out of range returns false and leaves the caller's entry as it
    // was.
    if (it == downloads_.end() || index < 0 || index >= static_cast<int>(it->second.size())) return false;
    *entry = it->second[static_cast<size_t>(index)];
    return true;
  }
  SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t b, ELeaderboardUploadScoreMethod method, int32_t score,
                                        const int32_t*, int) override {
    calls.push_back("UploadLeaderboardScore " + std::to_string(b) + " " + std::to_string(method) + " " +
                    std::to_string(score));
    const SteamAPICall_t h = ++next_;
    LeaderboardScoreUploaded_t r;
    // An upload reports success and echoes the score, but the board keeps its rows; a test that
    // wants the new score on it changes board itself.
    r.m_bSuccess = 1;
    r.m_hSteamLeaderboard = b;
    r.m_nScore = score;
    Later([h, r] { SteamCallResults::Complete(h, r, false); });
    return h;
  }
  bool GetStat(const std::string& name, int32_t* value) override {
    auto it = stats.find(name);
    if (it == stats.end()) return false;
    *value = it->second;
    return true;
  }
  bool SetStat(const std::string& name, int32_t value) override {
    calls.push_back("SetStat " + name + " " + std::to_string(value));
    stats[name] = value;
    return true;
  }
  bool SetAchievement(const std::string& name) override {
    calls.push_back("SetAchievement " + name);
    achievements.insert(name);
    return true;
  }
  bool StoreStats() override {
    ++stores;
    return true;
  }
  void RunCallbacks() override {
    std::vector<std::function<void()>> due;
    // The queue is emptied before anything runs. A completion may make a new request, which adds
    // to pending_; adding to the vector being walked would invalidate the loop. Such follow-up
    // requests wait for the next RunCallbacks.
    due.swap(pending_);
    for (auto& f : due) f();
  }

 private:
  // Ranks count from 1, which leaves 0 to mean that the id is not on the board.
  int RankOf(CSteamID id) const {
    for (size_t i = 0; i < board.size(); ++i)
      if (board[i].id == id) return static_cast<int>(i) + 1;
    return 0;
  }
  LeaderboardEntry_t Entry(int rank) const {
    LeaderboardEntry_t e;
    e.m_steamIDUser = board[static_cast<size_t>(rank - 1)].id;
    e.m_nGlobalRank = rank;
    e.m_nScore = board[static_cast<size_t>(rank - 1)].score;
    return e;
  }
  SteamAPICall_t Downloaded(SteamLeaderboard_t b, std::vector<LeaderboardEntry_t> rows) {
    const SteamAPICall_t h = ++next_;
    // Offset from the call handle so that the two kinds cannot be mistaken for each other in a
    // test: call 3 gives entries handle 903.
    const SteamLeaderboardEntries_t handle = 900 + h;
    LeaderboardScoresDownloaded_t r;
    r.m_hSteamLeaderboard = b;
    r.m_hSteamLeaderboardEntries = handle;
    r.m_cEntryCount = static_cast<int>(rows.size());
    // Fixed at the time of the request; changing downloadsFail afterwards does not affect a
    // download already queued. A failed one stores no rows, so reading from its handle returns
    // false.
    const bool fail = downloadsFail;
    if (!fail) downloads_[handle] = std::move(rows);
    Later([h, r, fail] { SteamCallResults::Complete(h, r, fail); });
    return h;
  }
  void Later(std::function<void()> f) { pending_.push_back(std::move(f)); }

  SteamAPICall_t next_ = 0;
  std::vector<std::function<void()>> pending_;
  std::map<SteamLeaderboardEntries_t, std::vector<LeaderboardEntry_t>> downloads_;
};

}  // namespace pel::test
