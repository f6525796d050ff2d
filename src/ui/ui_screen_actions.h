// UIScreenActions: the calls a screen's buttons make, forwarded to the managers' singletons.
#pragma once
#include "platform/core/core.h"

/// Screens are templates of their own, so their buttons cannot name the scene's managers;
/// they call this component on their own root instead.
class UIScreenActions : public pel::Component {
 public:
  // The state machine.
  void ToMenuWithCurrent();
  void ToNewIslandPrompt();
  void ToPickBuilding();
  void ToSettings();
  void ToNewGamePrompt();
  void ToGameModeSelection();
  void ToScreenshotMode();
  /// Opens the island choice panel over the current screen.
  void ToIslandChoice();
  void ToPrevious();
  void ToPreviousIngame();
  void ToggleMenu();
  void NewGame();
  // The game manager.
  void StartRound();
  void GameModeToDefault();
  void GameModeToSandbox();
  void TryTravelToNextIsland();
  // Placement.
  void BuildButtonPress();
  void TurnLeft();
  void TurnRight();
  void Quit();
};
