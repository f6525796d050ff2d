// BuildingLayerOnPlacementChanger: the layer switch.
#include "buildings/building_layer_on_placement_changer.h"

#include "platform/content/registry.h"

// Overwrites the object's layer with iTargetLayer and keeps no record of the previous one, so
// nothing here can switch back.
void BuildingLayerOnPlacementChanger::SwitchLayer() { gameObject()->layer = iTargetLayer; }

PEL_REGISTER_COMPONENT(BuildingLayerOnPlacementChanger) {
  PEL_FIELD(iTargetLayer);
  PEL_METHOD(SwitchLayer);
}
