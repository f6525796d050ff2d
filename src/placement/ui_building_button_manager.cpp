// UiBuildingButtonManager: singleton registration.
#include "placement/ui_building_button_manager.h"

#include "placement/ui_building_button.h"

void UiBuildingButtonManager::Awake() { singleton = this; }
