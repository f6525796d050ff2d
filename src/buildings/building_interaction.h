// BuildingInteraction: one row of a building's score table.
#pragma once

#include "platform/core/game_object.h"

class BuildingInteraction {
 public:
  /// The neighbour kind, identified by its structure id.
  pel::Ref<pel::GameObject> goBuilding;
  /// Contribution of each such neighbour within range; may be negative.
  int iScore = 0;
};
