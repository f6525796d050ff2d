// DemolitionController: statics reset and registration.
#include "buildings/demolition_controller.h"

#include "platform/content/registry.h"

PEL_RESET_HOOK(demolition_controller) {
  DemolitionController::locked = false;
  DemolitionController::unlockNextFrame = false;
  DemolitionController::lockedThisFrame = false;
  DemolitionController::bBuildingWasJustCreatedAndShouldNotBeRemoved = false;
}

PEL_REGISTER_COMPONENT(DemolitionController) { PEL_FIELD(fMouseMoveTreshholdLeft); }
