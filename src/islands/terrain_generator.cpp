// TerrainGenerator: singleton registration.
#include "islands/terrain_generator.h"

#include "platform/content/registry.h"

void TerrainGenerator::Awake() { singleton = this; }

PEL_REGISTER_COMPONENT(TerrainGenerator) {
  PEL_FIELD(bWaterHeavy);
  PEL_FIELD(bVertical);
  PEL_FIELD(bSnow);
  PEL_FIELD(bAncient);
  PEL_FIELD(bAllowGrassUnlocks);
  PEL_FIELD(bAllowSandUnlocks);
  PEL_FIELD(bAllowRockUnlocks);
  PEL_FIELD(bAllowWoodUnlocks);
  PEL_FIELD(bAllowGoldUnlocks);
  PEL_FIELD(fScoreGoalMultiplyer);
  PEL_FIELD(iScoreGoalOffset);
}
