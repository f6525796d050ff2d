// UiBuildingButtonManager: singleton registration.
#include "placement/ui_building_button_manager.h"

#include "placement/ui_building_button.h"
#include "platform/content/registry.h"

void UiBuildingButtonManager::Awake() { singleton = this; }

PEL_REGISTER_COMPONENT(UiBuildingButtonManager) {
  PEL_FIELD(transButtonParent);
  PEL_FIELD(eventOnBuildingPlace);
  PEL_FIELD(eventOnBuildingButtonClick);
  PEL_FIELD(eventOnBuildingCantPlace);
}
