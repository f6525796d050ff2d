// UIBuildingTooltip: shows a building's tooltip when the pointer rests on it in the world.
#pragma once
#include "platform/core/core.h"

class Building;

class UIBuildingTooltip : public pel::Component {
 public:
  /// The building this tooltip belongs to.
  pel::Ref<Building> building;
};
