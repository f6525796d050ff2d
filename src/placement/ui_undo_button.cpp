// UIUndoButton: follows the save/load manager's undo availability every frame.
#include "placement/ui_undo_button.h"

#include "persistence/save_load_manager.h"
#include "platform/content/registry.h"

// Polls undo availability and applies it to both the button and its parent object. A missing
// save/load manager counts as undo being unavailable.
void UIUndoButton::Update() {
  const SaveLoadManager* slm = SaveLoadManager::singleton.get();
  const bool available = slm && slm->bIsUndoAvailable();
  if (pel::Selectable* b = button.get()) b->SetInteractable(available);
  if (pel::GameObject* go = parentObject.get()) go->SetActive(available);
}

PEL_REGISTER_COMPONENT(UIUndoButton) {
  PEL_FIELD(button);
  PEL_FIELD(parentObject);
}
