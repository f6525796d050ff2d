// BuildingLayerOnPlacementChanger: moves its own object to another layer once the building is placed.
#pragma once
#include "platform/core/core.h"

class BuildingLayerOnPlacementChanger : public pel::Component {
 public:
  int iTargetLayer = 0;

  /// Only this object changes; its children keep their layers.
  void SwitchLayer();
};
