// The leaderboard service's own records and handles, and the binding of its asynchronous calls.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

using CSteamID = uint64_t;
using SteamLeaderboard_t = uint64_t;
using SteamLeaderboardEntries_t = uint64_t;
/// Handle of an asynchronous call; 0 is no call.
using SteamAPICall_t = uint64_t;
constexpr SteamAPICall_t k_uAPICallInvalid = 0;

struct LeaderboardEntry_t {
  CSteamID m_steamIDUser = 0;
  int32_t m_nGlobalRank = 0;  ///< 1 is the top; 0 for no entry
  int32_t m_nScore = 0;
  int32_t m_cDetails = 0;
  uint64_t m_hUGC = 0;
};

struct LeaderboardFindResult_t {
  SteamLeaderboard_t m_hSteamLeaderboard = 0;
  uint8_t m_bLeaderboardFound = 0;
};

struct LeaderboardScoresDownloaded_t {
  SteamLeaderboard_t m_hSteamLeaderboard = 0;
  SteamLeaderboardEntries_t m_hSteamLeaderboardEntries = 0;
  int m_cEntryCount = 0;
};

struct LeaderboardScoreUploaded_t {
  uint8_t m_bSuccess = 0;
  SteamLeaderboard_t m_hSteamLeaderboard = 0;
  int32_t m_nScore = 0;
  uint8_t m_bScoreChanged = 0;
  int m_nGlobalRankNew = 0;
  int m_nGlobalRankPrevious = 0;
};

enum ELeaderboardDataRequest {
  k_ELeaderboardDataRequestGlobal = 0,
  k_ELeaderboardDataRequestGlobalAroundUser = 1,
  k_ELeaderboardDataRequestFriends = 2,
  k_ELeaderboardDataRequestUsers = 3,
};

enum ELeaderboardUploadScoreMethod {
  k_ELeaderboardUploadScoreMethodNone = 0,
  k_ELeaderboardUploadScoreMethodKeepBest = 1,
  k_ELeaderboardUploadScoreMethodForceUpdate = 2,
};

/// Where call results wait for their answers. The client completes a call by its handle when it
/// runs its callbacks; a result of another type than the one waiting, or for no waiting call, is
/// dropped.
class SteamCallResults {
 public:
  template <class T>
  static void Bind(SteamAPICall_t call, std::function<void(T*, bool)> handler) {
    if (call == k_uAPICallInvalid || !handler) return;
    Waiting()[call] = {typeid(T), [h = std::move(handler)](void* r, bool io) { h(static_cast<T*>(r), io); }};
  }
  template <class T>
  static bool Complete(SteamAPICall_t call, T result, bool ioFailure) {
    auto it = Waiting().find(call);
    if (it == Waiting().end() || it->second.type != typeid(T)) return false;
    auto handler = std::move(it->second.handler);
    Waiting().erase(it);
    handler(&result, ioFailure);
    return true;
  }
  static void Cancel(SteamAPICall_t call) { Waiting().erase(call); }
  static bool IsWaiting(SteamAPICall_t call) { return Waiting().count(call) != 0; }
  static void CancelAll() { Waiting().clear(); }

 private:
  struct Entry {
    std::type_index type = typeid(void);
    std::function<void(void*, bool)> handler;
  };
  static std::map<SteamAPICall_t, Entry>& Waiting() {
    static std::map<SteamAPICall_t, Entry> w;
    return w;
  }
};

/// Connects one asynchronous call to its handler; a new Set drops the call it waited for before.
template <class T>
class CallResult {
 public:
  CallResult() = default;
  CallResult(const CallResult&) {}  // a copied component waits for nothing
  CallResult& operator=(const CallResult&) { return *this; }
  ~CallResult() { Cancel(); }

  void Set(SteamAPICall_t call, std::function<void(T*, bool)> handler) {
    Cancel();
    call_ = call;
    SteamCallResults::Bind<T>(call, [this, h = std::move(handler)](T* r, bool io) {
      call_ = k_uAPICallInvalid;
      h(r, io);
    });
  }
  bool IsActive() const { return call_ != k_uAPICallInvalid && SteamCallResults::IsWaiting(call_); }
  void Cancel() {
    if (call_ != k_uAPICallInvalid) SteamCallResults::Cancel(call_);
    call_ = k_uAPICallInvalid;
  }

 private:
  SteamAPICall_t call_ = k_uAPICallInvalid;
};
