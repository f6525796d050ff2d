// UiCanvasManager: singleton and the transition entry points.
#include "ui/ui_canvas_manager.h"

#include "platform/content/registry.h"

void UiCanvasManager::Awake() { singleton = this; }

void UiCanvasManager::ToStartMatch() {
  // The state transitions and their screen elements come with the UI state machine.
}

void UiCanvasManager::ToTransition() {
  // The state transitions and their screen elements come with the UI state machine.
}

PEL_REGISTER_ENUM(UiCanvasManager::EUIState) {
  PEL_VALUE(MenuNoCurrent);
  PEL_VALUE(MenuWithCurrent);
  PEL_VALUE(Settings);
  PEL_VALUE(InGamePlaying);
  PEL_VALUE(InGamePicking);
  PEL_VALUE(InGameNewIslandPrompt);
  PEL_VALUE(InGameTransition);
  PEL_VALUE(GameOver);
  PEL_VALUE(InCamTutorial);
  PEL_VALUE(Leaderboard);
  PEL_VALUE(NewGamePrompt);
  PEL_VALUE(ScreenshotMode);
  PEL_VALUE(GameModeSelection);
}
PEL_REGISTER_COMPONENT(UiCanvasManager) {
  PEL_METHOD(ToStartMatch);
  PEL_METHOD(ToTransition);
}
