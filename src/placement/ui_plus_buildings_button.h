// UIPlusBuildingsButton: the plus button behind which earned packs wait.
#pragma once
#include "platform/core/core.h"

class UIPlusBuildingsButton : public pel::Component {
 public:
  static inline pel::Ref<UIPlusBuildingsButton> singleton;

  /// Number of pending packs shown on the badge.
  int iAmount = 0;

  /// Refreshes the badge from the game manager's pending packs.
  void UpdateButton();

 protected:
  void Awake() override;
};
