// TO_ExecuteRandomChild: runs one child operation drawn at random, a number of times.
#pragma once
#include "islands/terrain_operation.h"

class TO_ExecuteRandomChild : public TerrainOperation {
 public:
  int iRepeat = 1;

  /// An object without children finishes at once.
  pel::Routine Execute(TerrainGenerator* _terrainGenerator) override;
};
