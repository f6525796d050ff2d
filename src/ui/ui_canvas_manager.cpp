// UiCanvasManager: state table, transitions, the menu toggle and the delayed canvas.
#include "ui/ui_canvas_manager.h"

#include "buildings/ui_tooltip.h"
#include "feedback/audio_manager.h"
#include "feedback/input_manager.h"
#include "game/tutorial_manager.h"
#include "game/local_game_manager.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_building_choice.h"
#include "platform/content/registry.h"
#include "platform/input/cursor.h"
#include "platform/ui/canvas.h"

using S = UiCanvasManager::EUIState;

namespace {
// Without a game manager this is false, so the normal element sets apply.
bool SandboxMode() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  return gm && gm->GameMode() == LocalGameManager::EGameMode::Sandbox;
}
// Only these states are remembered in eUIStatePreviousInGame, the state the menu toggle returns
// to. Game over, settings and the other screens are left out, so passing through them does not
// overwrite it.
bool IsInGameState(S s) {
  return s == S::InGamePlaying || s == S::InGamePicking || s == S::InGameNewIslandPrompt || s == S::InGameTransition ||
         s == S::InCamTutorial;
}
}  // namespace

void UiCanvasManager::Awake() {
  if (singleton && singleton.get() != this) {
    // A second instance leaves before it subscribes to anything, so each game event drives one
    // manager only.
    pel::Destroy(gameObject());
    return;
  }
  singleton = this;
  // SetUIState hides only what is listed here. An element added to ElementsOf but not to this list
  // would be shown and then stay on screen in later states.
  liUiElements = {uieOverlayMenu,   uieBuildingButtons, uieScore,           uieIslandButton,      uieBuildingChoice,
                  uieNewIslandPrompt, uieNewIslandPromptSandbox, uieTravelTransition, uieGameOverScreen, uieSettings,
                  uieCamTutorial,   uieLeaderboard,     uieNewGamePrompt,   uieGameModeSelection, uieSandboxBuildingButtons};
  // Looked up once: the game manager, like the save manager below, has to exist by now for its
  // events to change the UI state.
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) {
    gm->eventOnPreGame.Add(this, [this] { ToMenuNoCurrent(); });
    gm->eventOnRoundStart.Add(this, [this] { ToStartMatch(); });
    gm->eventOnGameOver.Add(this, [this] { ToGameOver(); });
  }
  if (SaveLoadManager* slm = SaveLoadManager::singleton.get()) {
    slm->eventOnTransitionStart.Add(this, [this] { ToTransition(); });
    slm->eventOnTransitionEnd.Add(this, [this] { OutOfTransition(); });
  }
  if (!cnvs) cnvs = GetComponent<pel::Canvas>();
  if (pel::Canvas* c = cnvs.get()) {
    c->SetEnabled(false);
    StartRoutine(EnableCanvasLater());
  }
}

void UiCanvasManager::OnDestroy() {
  // The duplicate destroyed in Awake can also end up here, and the check keeps it from clearing
  // the live instance.
  if (singleton.get() == this) singleton = nullptr;
}

pel::Routine UiCanvasManager::EnableCanvasLater() {
  // Hides the first frames while the scene settles.
  co_await pel::Wait::Frame();
  co_await pel::Wait::Seconds(0.5f);
  if (pel::Canvas* c = cnvs.get()) c->SetEnabled(true);
}

std::vector<UIElement*> UiCanvasManager::ElementsOf(EUIState state) const {
  std::vector<pel::Ref<UIElement>> refs;
  // There is no default case, so a state not handled here gets an empty list and SetUIState hides
  // every listed element.
  switch (state) {
    case S::MenuNoCurrent:
    case S::MenuWithCurrent: refs = {uieOverlayMenu}; break;
    case S::Settings: refs = {uieSettings}; break;
    case S::InGamePlaying:
      // The set depends on the game mode as well as the state, so it is worked out anew on each
      // transition.
      if (SandboxMode())
        refs = {uieSandboxBuildingButtons};
      else
        refs = {uieScore, uieIslandButton, uieBuildingButtons};
      break;
    case S::InGamePicking: refs = {uieBuildingChoice, uieBuildingButtons}; break;
    case S::InGameNewIslandPrompt: refs = {SandboxMode() ? uieNewIslandPromptSandbox : uieNewIslandPrompt}; break;
    case S::InGameTransition: break;
    case S::GameOver: refs = {uieGameOverScreen}; break;
    case S::InCamTutorial: refs = {uieCamTutorial}; break;
    case S::Leaderboard: refs = {uieLeaderboard}; break;
    case S::NewGamePrompt: refs = {uieNewGamePrompt}; break;
    // Empty on purpose: the picture is to show no UI element.
    case S::ScreenshotMode: break;
    case S::GameModeSelection: refs = {uieGameModeSelection}; break;
  }
  std::vector<UIElement*> out;
  // References that are not set are dropped here, so callers can use the pointers without testing
  // them.
  for (const auto& r : refs)
    if (UIElement* e = r.get()) out.push_back(e);
  return out;
}

// All transitions end here. It works out the new set, hides the rest, shows the set, and only then
// records the state, so the element calls run while eUIState still holds the old one.
void UiCanvasManager::SetUIState(EUIState newState) {
  const std::vector<UIElement*> shown = ElementsOf(newState);
  if (newState == S::InGamePlaying) {
    if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->bPlayerHasAlreadyBeenInGame = true;
    // Demolition unlocks here in sandbox play once the demolition controller has its lock.
  }
  for (const auto& ref : liUiElements) {
    UIElement* e = ref.get();
    // An element in both sets is not switched off in between. Going from InGamePlaying to
    // InGamePicking outside sandbox play hides the score and island button but leaves the building
    // buttons alone.
    if (e && std::find(shown.begin(), shown.end(), e) == shown.end()) e->DisableElement();
  }
  for (UIElement* e : shown) e->EnableElement();
  UITooltip::DisableCurrent();
  // Both memories take the old state, so they must be set before it is overwritten. After playing,
  // menu, settings, the previous state is MenuWithCurrent while the previous in-game state is
  // still InGamePlaying.
  if (IsInGameState(eUIState)) eUIStatePreviousInGame = eUIState;
  eUIStatePrevious = eUIState;
  eUIState = newState;
  pel::Cursor::SetVisible(newState != S::ScreenshotMode);
}

// Called on the way to the menus and the island prompt, so no building stays selected for
// placement behind them.
void UiCanvasManager::ClearPlacementSelection() {
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get()) controller->SetGoSelectedButton(nullptr);
}

void UiCanvasManager::ToMenuNoCurrent() {
  ClearPlacementSelection();
  SetUIState(S::MenuNoCurrent);
}

void UiCanvasManager::ToMenuWithCurrent() {
  ClearPlacementSelection();
  SetUIState(S::MenuWithCurrent);
}

void UiCanvasManager::ToNewIslandPrompt() {
  ClearPlacementSelection();
  SetUIState(S::InGameNewIslandPrompt);
}

void UiCanvasManager::ToStartMatch() {
  // An unfinished tutorial comes before everything else, except in sandbox play, which skips it.
  if (TutorialManager::eTutorialState != TutorialManager::ETutorialState::DoneAndIgnore && !SandboxMode()) {
    SetUIState(S::InCamTutorial);
    return;
  }
  const UIBuildingChoice* choice = UIBuildingChoice::singleton.get();
  // Building packs still waiting for a choice send the player to picking; otherwise, or without a
  // choice object, play starts directly.
  if (choice && !choice->liBuildingPackSelection.empty())
    SetUIState(S::InGamePicking);
  else
    SetUIState(S::InGamePlaying);
}

void UiCanvasManager::ToPickBuilding() { SetUIState(S::InGamePicking); }
void UiCanvasManager::ToGameOver() { SetUIState(S::GameOver); }
void UiCanvasManager::ToTransition() { SetUIState(S::InGameTransition); }

void UiCanvasManager::OutOfTransition() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  // The transition can end with or without a running match, and only a running one goes back
  // through the tutorial and picking checks.
  if (gm && gm->GameState() == LocalGameManager::EGameState::InGame)
    ToStartMatch();
  else
    ToMenuNoCurrent();
}

void UiCanvasManager::ToCamTutorial() { SetUIState(S::InCamTutorial); }
void UiCanvasManager::ToSettings() { SetUIState(S::Settings); }
void UiCanvasManager::ToLeaderboard() { SetUIState(S::Leaderboard); }
void UiCanvasManager::ToNewGamePrompt() { SetUIState(S::NewGamePrompt); }
void UiCanvasManager::ToGameModeSelection() { SetUIState(S::GameModeSelection); }

void UiCanvasManager::ToScreenshotMode() {
  SetUIState(S::ScreenshotMode);
  // This object is not among liUiElements, so SetUIState does not touch it; ToggleMenu switches it
  // off again.
  if (pel::GameObject* go = PauseScreenMode.get()) go->SetActive(true);
}

// Calling this twice swaps back and forth, because SetUIState records the state being left as the
// new previous one.
void UiCanvasManager::ToPrevious() { SetUIState(eUIStatePrevious); }
void UiCanvasManager::ToPreviousIngame() { SetUIState(eUIStatePreviousInGame); }
// Reaches the same state as ToMenuWithCurrent but keeps the placement selection.
void UiCanvasManager::DisUi() { SetUIState(S::MenuWithCurrent); }

void UiCanvasManager::ToggleMenu() {
  // Handled before the check for a running match, so that screenshot mode can be left in any game
  // state.
  if (eUIState == S::ScreenshotMode) {
    SetUIState(eUIStatePrevious);
    if (AudioManager* audio = AudioManager::singleton.get()) audio->PlayMenuClick();
    if (pel::GameObject* go = PauseScreenMode.get()) go->SetActive(false);
    return;
  }
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  if (!gm || gm->GameState() != LocalGameManager::EGameState::InGame) return;
  // Picking, transition and tutorial ignore the toggle, the two menu states return to the last
  // in-game state, and everything else, settings and playing alike, opens the menu.
  switch (eUIState) {
    case S::InGamePicking:
    case S::InGameTransition:
    case S::InCamTutorial: return;
    case S::MenuNoCurrent:
    case S::MenuWithCurrent: SetUIState(eUIStatePreviousInGame); return;
    default: SetUIState(S::MenuWithCurrent); return;
  }
}

void UiCanvasManager::NewGame() {
  // Sets no UI state itself.
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->NewGame();
}

void UiCanvasManager::Update() {
  const InputManager* input = InputManager::Singleton();
  if (input && input->inputDataCurrent.bToggleMenu) ToggleMenu();
}

// Recorded after ToggleMenu has had its turn in Update, so during the next Update it still tells
// which state the last frame ended with, even if eUIState has already moved on.
void UiCanvasManager::LateUpdate() { uiStateLastFrame = eUIState; }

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
  PEL_FIELD(cnvs);
  PEL_FIELD(uieOverlayMenu);
  PEL_FIELD(uieBuildingButtons);
  PEL_FIELD(uieScore);
  PEL_FIELD(uieIslandButton);
  PEL_FIELD(uieBuildingChoice);
  PEL_FIELD(uieNewIslandPrompt);
  PEL_FIELD(uieNewIslandPromptSandbox);
  PEL_FIELD(uieTravelTransition);
  PEL_FIELD(uieGameOverScreen);
  PEL_FIELD(uieSettings);
  PEL_FIELD(uieCamTutorial);
  PEL_FIELD(uieLeaderboard);
  PEL_FIELD(uieNewGamePrompt);
  PEL_FIELD(uieGameModeSelection);
  PEL_FIELD(uieSandboxBuildingButtons);
  PEL_FIELD(PauseScreenMode);
  PEL_METHOD(SetUIStateInt);
  PEL_METHOD(ToMenuNoCurrent);
  PEL_METHOD(ToMenuWithCurrent);
  PEL_METHOD(ToNewIslandPrompt);
  PEL_METHOD(ToStartMatch);
  PEL_METHOD(ToPickBuilding);
  PEL_METHOD(ToGameOver);
  PEL_METHOD(ToTransition);
  PEL_METHOD(OutOfTransition);
  PEL_METHOD(ToCamTutorial);
  PEL_METHOD(ToSettings);
  PEL_METHOD(ToLeaderboard);
  PEL_METHOD(ToNewGamePrompt);
  PEL_METHOD(ToGameModeSelection);
  PEL_METHOD(ToScreenshotMode);
  PEL_METHOD(ToPrevious);
  PEL_METHOD(ToPreviousIngame);
  PEL_METHOD(DisUi);
  PEL_METHOD(ToggleMenu);
  PEL_METHOD(NewGame);
}
