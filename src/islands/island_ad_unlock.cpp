// IslandAdShowReward: no ad service yet, so the request is only remembered.
#include "islands/island_ad_unlock.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {
std::string g_pendingUnlock;
}

void IslandAdShowReward(const std::string& _strFlag, const std::string& _strUnlockId) {
  g_pendingUnlock = _strUnlockId;
  pel::Log::Info("[islands] rewarded video asked for " + _strUnlockId + " (" + _strFlag + "); no ad service");
}

const std::string& StrIslandAdPendingUnlock() { return g_pendingUnlock; }

PEL_RESET_HOOK(island_ad_unlock) { g_pendingUnlock.clear(); }
