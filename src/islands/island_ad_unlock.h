// IslandAdShowReward: asks for a rewarded video that unlocks an island.
#pragma once
#include <string>

/// Passes the island's ad flag to the ad service and remembers the unlock id; when the reward
/// arrives, the island manager's unlock handler for that id runs. Without an ad service it only
/// remembers the id.
void IslandAdShowReward(const std::string& _strFlag, const std::string& _strUnlockId);
/// The unlock id remembered by the last request ("" when none).
const std::string& StrIslandAdPendingUnlock();
