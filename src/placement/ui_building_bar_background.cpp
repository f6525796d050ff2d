// UIBuildingBarBackground: pointer tracking over the bar.
#include "placement/ui_building_bar_background.h"

#include "platform/content/registry.h"

void UIBuildingBarBackground::Awake() { singleton = this; }
void UIBuildingBarBackground::OnPointerEnter(pel::PointerEventData&) { bMouseOver = true; }
void UIBuildingBarBackground::OnPointerExit(pel::PointerEventData&) { bMouseOver = false; }
void UIBuildingBarBackground::OnDisable() { bMouseOver = false; }

PEL_REGISTER_COMPONENT(UIBuildingBarBackground) {}
