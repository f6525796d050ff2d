// SaveSettingsOnDisable: writes the settings file whenever the settings screen closes.
#pragma once
#include "platform/core/component.h"

class SaveSettingsOnDisable : public pel::Component {
 protected:
  void OnDisable() override;
};
