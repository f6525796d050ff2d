// UIMenuMainButtonSwitch: the menu shows "Play" without a current game and "Continue" with one.
#pragma once
#include "platform/core/core.h"

class UIMenuMainButtonSwitch : public pel::Component {
 public:
  pel::Ref<pel::GameObject> GoNoCurrent;
  pel::Ref<pel::GameObject> GoWithCurrent;

 protected:
  void OnEnable() override;
};
