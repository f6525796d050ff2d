// UIBuildingChoice: singleton and the activation entry point.
#include "placement/ui_building_choice.h"

#include "platform/content/registry.h"

void UIBuildingChoice::Awake() { singleton = this; }

void UIBuildingChoice::Activate() {
  // The offer and its buttons come with the choice screen.
}

PEL_REGISTER_COMPONENT(UIBuildingChoice) { PEL_METHOD(Activate); }
