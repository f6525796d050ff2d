// UILeaderboard: the eleven entries around the player on the leaderboard screen.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "services/ui_leaderboard_entry.h"

class UILeaderboard : public pel::Component {
 public:
  static constexpr int entryCount = 11;
  /// Its children carry the rows, in display order.
  pel::Ref<pel::Transform> entryParent;
  pel::Ref<pel::GameObject> noServiceNotification;
  pel::Ref<pel::GameObject> noRankNotification;
  std::vector<pel::Ref<UILeaderboardEntry>> entryUIs;

  /// Refills the screen from the downloaded entries; runs whenever the screen is enabled.
  void UpdateDisplay();

 protected:
  void OnEnable() override;
};
