// LockInputOnEnable: locks the input while it is enabled (transitions, overlays).
#pragma once
#include "platform/core/component.h"

class LockInputOnEnable : public pel::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};
