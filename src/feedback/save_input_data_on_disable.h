// SaveInputDataOnDisable: writes the player's own bindings when it is disabled.
#pragma once
#include "platform/core/component.h"

class SaveInputDataOnDisable : public pel::Component {
 protected:
  void OnDisable() override;
};
