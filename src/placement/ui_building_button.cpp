// UiBuildingButton: registration with the placement controller.
#include "placement/ui_building_button.h"

#include <algorithm>

#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"

void UiBuildingButton::OnEnable() {
  UiBuildingButtonManager* manager = UiBuildingButtonManager::singleton.get();
  if (!manager) return;
  auto& list = manager->liBuildingButtonsExisting;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void UiBuildingButton::OnDestroy() {
  UiBuildingButtonManager* manager = UiBuildingButtonManager::singleton.get();
  if (!manager) return;
  auto& list = manager->liBuildingButtonsExisting;
  std::erase_if(list, [this](const pel::Ref<UiBuildingButton>& b) { return b.unchecked() == this; });
}

PEL_REGISTER_COMPONENT(UiBuildingButton) {
  PEL_FIELD(goResourceBuilding);
  PEL_FIELD(buildingName);
  PEL_FIELD(bPrewarm);
  PEL_FIELD(iBuildingSeed);
  PEL_FIELD(iBuildingSeedNext);
}
