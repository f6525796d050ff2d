// UIMenuMainButtonSwitch: the menu shows "Play" without a current game and "Continue" with one.
#pragma once
#include "platform/core/core.h"

class UIMenuMainButtonSwitch : public pel::Component {
 public:
  pel::Ref<pel::GameObject> GoNoCurrent;
  pel::Ref<pel::GameObject> GoWithCurrent;

 protected:
  void OnEnable() override;
  /// The menu can go from one of its two states to the other while it stays shown (a start-up
  /// load ends on the menu it began on): the buttons follow.
  void Update() override;

 private:
  void Apply();
  int iAppliedState_ = -1;
};
