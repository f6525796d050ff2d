// UIBuildingTooltip: registration of the world tooltip component.
#include "buildings/ui_building_tooltip.h"

#include "buildings/building.h"
#include "platform/content/registry.h"

PEL_REGISTER_COMPONENT(UIBuildingTooltip) { PEL_FIELD(building); }
