// UIBuildingPlusHandler: remember, hide, restore.
#include "placement/ui_building_plus_handler.h"

#include "platform/content/registry.h"

// Keeps the target's active state in previous while this component is enabled, so a target that
// was already hidden stays hidden when OnDisable restores it.
void UIBuildingPlusHandler::OnEnable() {
  if (pel::GameObject* go = target.get()) {
    previous = go->activeSelf();
    go->SetActive(false);
  }
}

void UIBuildingPlusHandler::OnDisable() {
  if (pel::GameObject* go = target.get()) go->SetActive(previous);
}

PEL_REGISTER_COMPONENT(UIBuildingPlusHandler) { PEL_FIELD(target); }
