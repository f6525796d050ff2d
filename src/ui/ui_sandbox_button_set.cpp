// UISandboxButtonSet: the buttons are template copies, so their building is given here before they start.
#include "ui/ui_sandbox_button_set.h"

#include "placement/ui_building_button.h"
#include "platform/content/registry.h"

void UISandboxButtonSet::Awake() {
  size_t next = 0;
  for (pel::Transform* child : transform()->children()) {
    if (next >= liGoBuildings.size()) break;
    if (UiBuildingButton* button = child->gameObject()->GetComponent<UiBuildingButton>())
      button->goResourceBuilding = liGoBuildings[next++];
  }
}

PEL_REGISTER_COMPONENT(UISandboxButtonSet) { PEL_FIELD(liGoBuildings); }
