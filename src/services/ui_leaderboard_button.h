// UILeaderboardButton: a control that only exists where the leaderboard service runs.
#pragma once
#include "platform/core/core.h"

class UILeaderboardButton : public pel::Component {
 protected:
  void Awake() override;
};
