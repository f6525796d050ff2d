// FeedbackManager: range display, placement squash and the buttons flying into the bar.
#pragma once
#include "platform/core/core.h"

class FeedbackManager : public pel::Component {
 public:
  static inline pel::Ref<FeedbackManager> singleton;

  /// Buildings announced but not yet credited to the inventory.
  int iButtonsInTransition = 0;
  int IButtonsInTransition() const { return iButtonsInTransition; }

 protected:
  void Awake() override;
};
