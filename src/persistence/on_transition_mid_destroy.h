// OnTransitionMidDestroy: a one-shot object that goes when the next load transition has its new island ready.
#pragma once
#include "platform/core/core.h"

class OnTransitionMidDestroy : public pel::Component {
 protected:
  void Start() override;
};
