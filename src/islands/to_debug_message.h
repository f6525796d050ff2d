// TO_DebugMessage: writes a line to the log when the recipe reaches it.
#pragma once
#include <string>

#include "islands/terrain_operation.h"

class TO_DebugMessage : public TerrainOperation {
 public:
  std::string strMessage;

  pel::Routine Execute(TerrainGenerator* _terrainGenerator) override;
};
