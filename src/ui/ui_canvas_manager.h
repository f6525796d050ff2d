// UiCanvasManager: the UI state machine that shows and hides the screen elements.
#pragma once
#include "platform/core/core.h"

class UiCanvasManager : public pel::Component {
 public:
  enum class EUIState : int {
    MenuNoCurrent = 0,
    MenuWithCurrent = 1,
    Settings = 2,
    InGamePlaying = 3,
    InGamePicking = 4,
    InGameNewIslandPrompt = 5,
    InGameTransition = 6,
    GameOver = 7,
    InCamTutorial = 8,
    Leaderboard = 9,
    NewGamePrompt = 10,
    ScreenshotMode = 11,
    GameModeSelection = 12,
  };

  static inline pel::Ref<UiCanvasManager> singleton;

  EUIState eUIState = EUIState::MenuNoCurrent;
  EUIState UIState() const { return eUIState; }

  /// Enters the match: the camera tutorial, the pack choice or plain play.
  void ToStartMatch();
  void ToTransition();

 protected:
  void Awake() override;
};
