// LeaderboardClient: the one client of the process, none unless a host sets it.
#include "services/leaderboard_client.h"

#include "platform/core/engine.h"

namespace {
LeaderboardClient* g_client = nullptr;
}

LeaderboardClient* LeaderboardClient::Get() { return g_client; }
void LeaderboardClient::Set(LeaderboardClient* client) { g_client = client; }

PEL_RESET_HOOK(steam_call_results) { SteamCallResults::CancelAll(); }
