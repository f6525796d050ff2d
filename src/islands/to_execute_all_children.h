// TO_ExecuteAllChildren: runs every active child operation of an object in order, a number of times.
#pragma once
#include "islands/terrain_operation.h"

class TO_ExecuteAllChildren : public TerrainOperation {
 public:
  /// Whose children run; none: this operation's own object.
  pel::Ref<pel::GameObject> goOverride;
  /// Destroyed at once when the operation starts.
  pel::Ref<pel::GameObject> goDestroyOnExecute;
  int iRepeat = 1;

  pel::Routine Execute(TerrainGenerator* _terrainGenerator) override;
};
