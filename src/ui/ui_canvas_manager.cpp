// UiCanvasManager: singleton and the transition entry points.
#include "ui/ui_canvas_manager.h"

void UiCanvasManager::Awake() { singleton = this; }

void UiCanvasManager::ToStartMatch() {
  // The state transitions and their screen elements come with the UI state machine.
}

void UiCanvasManager::ToTransition() {
  // The state transitions and their screen elements come with the UI state machine.
}
