// TerrainGenerator: singleton registration.
#include "islands/terrain_generator.h"

void TerrainGenerator::Awake() { singleton = this; }
