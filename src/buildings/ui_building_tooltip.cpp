// UIBuildingTooltip: the world tooltip's pointer handlers.
#include "buildings/ui_building_tooltip.h"

#include "buildings/building.h"
#include "buildings/ui_tooltip.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "ui/ui_canvas_manager.h"

// Turns pointer events on a building into requests to the shared tooltip panel. Entering and
// pressing both ask BMayShow first, while leaving hides the panel without asking.
bool UIBuildingTooltip::BMayShow() {
  const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  if (controller && controller->GoBuildingPreview()) return false;
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  if (!ui) return true;
  const UiCanvasManager::EUIState state = ui->UIState();
  return state != UiCanvasManager::EUIState::MenuNoCurrent && state != UiCanvasManager::EUIState::MenuWithCurrent;
}

void UIBuildingTooltip::OnPointerEnter(pel::PointerEventData&) {
  // Set before the checks, so OnDisable also hides a name that only a later press brought up.
  bPointerOver = true;
  UITooltip* tooltip = UITooltip::singleton.get();
  if (!tooltip || !building || !BMayShow()) return;
  tooltip->Enable(building->strBuildingName.Get(), "");
}

void UIBuildingTooltip::OnPointerDown(pel::PointerEventData& e) {
  UITooltip* tooltip = UITooltip::singleton.get();
  if (!tooltip || !building || e.button != pel::PointerButton::Left || !BMayShow()) return;
  tooltip->EnableImmediate(building->strBuildingName.Get(), "");
}

void UIBuildingTooltip::OnPointerExit(pel::PointerEventData&) {
  bPointerOver = false;
  UITooltip::DisableCurrent();
}

void UIBuildingTooltip::OnDisable() {
  // The panel is shared, so a building disabled elsewhere must not hide the name of the one under
  // the pointer.
  if (!bPointerOver) return;
  bPointerOver = false;
  UITooltip::DisableCurrent();
}

PEL_REGISTER_COMPONENT(UIBuildingTooltip) { PEL_FIELD(building); }
