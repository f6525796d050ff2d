// PlacableMaterialSwitcher: follows the placement controller's verdict every frame.
#include "buildings/placable_material_switcher.h"

#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"

// Shows the placement verdict on a mesh by choosing one of two materials each frame. Start looks
// up the controller and renderer once, and Update does nothing while either is missing.
void PlacableMaterialSwitcher::Start() {
  uiBuildingButtonManager = UiBuildingButtonManager::singleton;
  meshRenderer = GetComponent<pel::MeshRenderer>();
}

void PlacableMaterialSwitcher::Update() {
  if (!meshRenderer || !uiBuildingButtonManager) return;
  meshRenderer->SetSharedMaterial(uiBuildingButtonManager->BBuildingPlacable() ? matPlacable : matNotPlacable);
}

PEL_REGISTER_COMPONENT(PlacableMaterialSwitcher) {
  PEL_FIELD(matPlacable);
  PEL_FIELD(matNotPlacable);
}
