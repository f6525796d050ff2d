// SpawnPositionOverride: registration of the marker.
#include "buildings/spawn_position_override.h"

#include "platform/content/registry.h"

PEL_REGISTER_COMPONENT(SpawnPositionOverride) {}
