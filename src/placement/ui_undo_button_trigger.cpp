// UiUndoButtonTrigger: the press undoes, and the controller is told so it is not taken for a placement.
#include "placement/ui_undo_button_trigger.h"

#include "persistence/save_load_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"

void UiUndoButtonTrigger::OnPointerDown(pel::PointerEventData&) {
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get()) controller->UndoButtonClicked();
  if (SaveLoadManager* slm = SaveLoadManager::singleton.get()) slm->Undo();
}

void UiUndoButtonTrigger::OnPointerExit(pel::PointerEventData&) {
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get()) controller->UndoButtonExit();
}

PEL_REGISTER_COMPONENT(UiUndoButtonTrigger) {}
