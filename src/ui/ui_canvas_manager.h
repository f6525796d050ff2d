// UiCanvasManager: the UI state machine that shows and hides the screen elements.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "ui/ui_element.h"

namespace pel {
class Canvas;
}

/// Each state names the elements it shows; entering a state hides every other managed element.
/// Gameplay asks for states or reads the current one; the game manager's and the save/load
/// manager's hooks drive the automatic transitions, authored buttons the others.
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
  static UiCanvasManager* Singleton() { return singleton.get(); }

  pel::Ref<pel::Canvas> cnvs;
  pel::Ref<UIElement> uieOverlayMenu;
  pel::Ref<UIElement> uieBuildingButtons;
  pel::Ref<UIElement> uieScore;
  pel::Ref<UIElement> uieIslandButton;
  pel::Ref<UIElement> uieBuildingChoice;
  pel::Ref<UIElement> uieNewIslandPrompt;
  pel::Ref<UIElement> uieNewIslandPromptSandbox;
  pel::Ref<UIElement> uieTravelTransition;
  pel::Ref<UIElement> uieGameOverScreen;
  pel::Ref<UIElement> uieSettings;
  pel::Ref<UIElement> uieCamTutorial;
  pel::Ref<UIElement> uieLeaderboard;
  pel::Ref<UIElement> uieNewGamePrompt;
  pel::Ref<UIElement> uieGameModeSelection;
  pel::Ref<UIElement> uieSandboxBuildingButtons;
  /// Shown over everything while in ScreenshotMode (the way back).
  pel::Ref<pel::GameObject> PauseScreenMode;

  EUIState eUIState = EUIState::MenuNoCurrent;
  EUIState eUIStatePrevious = EUIState::MenuNoCurrent;
  EUIState eUIStatePreviousInGame = EUIState::InGamePlaying;
  EUIState uiStateLastFrame = EUIState::MenuNoCurrent;
  std::vector<pel::Ref<UIElement>> liUiElements;

  EUIState UIState() const { return eUIState; }
  EUIState PrevUIState() const { return eUIStatePrevious; }
  EUIState UIStateLastFrame() const { return uiStateLastFrame; }

  /// The elements a state shows, for the current game mode.
  std::vector<UIElement*> ElementsOf(EUIState state) const;

  void SetUIState(EUIState newState);
  /// Authored calls pass the state as an int.
  void SetUIStateInt(int newState) { SetUIState(static_cast<EUIState>(newState)); }
  void ToMenuNoCurrent();
  void ToMenuWithCurrent();
  void ToNewIslandPrompt();
  /// Enters the match: the camera tutorial, the pack choice or plain play.
  void ToStartMatch();
  void ToPickBuilding();
  void ToGameOver();
  void ToTransition();
  void OutOfTransition();
  void ToCamTutorial();
  void ToSettings();
  void ToLeaderboard();
  void ToNewGamePrompt();
  void ToGameModeSelection();
  void ToScreenshotMode();
  void ToPrevious();
  void ToPreviousIngame();
  void DisUi();
  void ToggleMenu();
  void NewGame();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  pel::Routine EnableCanvasLater();
  static void ClearPlacementSelection();
};
