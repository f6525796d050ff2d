// SpawnPositionOverride: marks the point of a template that asset placement puts on the ground.
#pragma once
#include "platform/core/core.h"

class SpawnPositionOverride : public pel::Component {};
