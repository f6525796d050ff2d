// UIScreenActions: one-line forwards; a missing manager makes a call do nothing.
#include "ui/ui_screen_actions.h"

#include "feedback/input_manager.h"
#include "game/local_game_manager.h"
#include "islands/island_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/app/app.h"
#include "platform/content/registry.h"
#include "ui/ui_canvas_manager.h"

namespace {
// Offers a screen's buttons methods without arguments, each looking up its target at the moment of
// the call. Ui and Gm hold the null check for the two managers used most, so those members only
// name the call to make; the island, input and building button calls check inline. No manager is
// cached, so one that appears or goes away between two clicks needs no rewiring.
template <class F>
void Ui(F f) {
  if (UiCanvasManager* ui = UiCanvasManager::Singleton()) f(*ui);
}
// The functor runs at once with a reference, so a lambda passed here needs no null check of its
// own and must not keep the reference.
template <class F>
void Gm(F f) {
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) f(*gm);
}
}  // namespace

void UIScreenActions::ToMenuWithCurrent() { Ui([](UiCanvasManager& u) { u.ToMenuWithCurrent(); }); }
void UIScreenActions::ToNewIslandPrompt() { Ui([](UiCanvasManager& u) { u.ToNewIslandPrompt(); }); }
void UIScreenActions::ToPickBuilding() { Ui([](UiCanvasManager& u) { u.ToPickBuilding(); }); }
void UIScreenActions::ToSettings() { Ui([](UiCanvasManager& u) { u.ToSettings(); }); }
void UIScreenActions::ToNewGamePrompt() { Ui([](UiCanvasManager& u) { u.ToNewGamePrompt(); }); }
void UIScreenActions::ToGameModeSelection() { Ui([](UiCanvasManager& u) { u.ToGameModeSelection(); }); }
void UIScreenActions::ToScreenshotMode() { Ui([](UiCanvasManager& u) { u.ToScreenshotMode(); }); }
// Asked of the island manager, unlike the other To methods, which go through the canvas manager.
void UIScreenActions::ToIslandChoice() {
  if (IslandManager* islands = IslandManager::singleton.get()) islands->ShowChoiceIsland();
}
void UIScreenActions::ToPrevious() { Ui([](UiCanvasManager& u) { u.ToPrevious(); }); }
void UIScreenActions::ToPreviousIngame() { Ui([](UiCanvasManager& u) { u.ToPreviousIngame(); }); }
void UIScreenActions::ToggleMenu() { Ui([](UiCanvasManager& u) { u.ToggleMenu(); }); }
// Goes to the canvas manager although it reads like a game call; StartRound below goes straight to
// the game manager.
void UIScreenActions::NewGame() { Ui([](UiCanvasManager& u) { u.NewGame(); }); }
void UIScreenActions::StartRound() { Gm([](LocalGameManager& g) { g.StartRound(); }); }
void UIScreenActions::GameModeToDefault() { Gm([](LocalGameManager& g) { g.GameModeToDefault(); }); }
void UIScreenActions::GameModeToSandbox() { Gm([](LocalGameManager& g) { g.GameModeToSandbox(); }); }
// The lambda passes no result on, so the button does not learn here whether the travel took place.
void UIScreenActions::TryTravelToNextIsland() { Gm([](LocalGameManager& g) { g.TryTravelToNextIsland(); }); }

// The build press goes through the input manager, while the two turns go to the building button
// manager.
void UIScreenActions::BuildButtonPress() {
  if (InputManager* input = InputManager::Singleton()) input->BuildButtonPress();
}
void UIScreenActions::TurnLeft() {
  if (UiBuildingButtonManager* c = UiBuildingButtonManager::singleton.get()) c->BuildAngleRotationTurnLeft();
}
void UIScreenActions::TurnRight() {
  if (UiBuildingButtonManager* c = UiBuildingButtonManager::singleton.get()) c->BuildAngleRotationTurnRight();
}
// The one action that needs no manager: the request goes directly to the platform.
void UIScreenActions::Quit() { pel::RequestQuit(); }

// Every action above has its entry here; a new one needs its own line to be registered like the
// rest.
PEL_REGISTER_COMPONENT(UIScreenActions) {
  PEL_METHOD(ToMenuWithCurrent);
  PEL_METHOD(ToNewIslandPrompt);
  PEL_METHOD(ToPickBuilding);
  PEL_METHOD(ToSettings);
  PEL_METHOD(ToNewGamePrompt);
  PEL_METHOD(ToGameModeSelection);
  PEL_METHOD(ToScreenshotMode);
  PEL_METHOD(ToIslandChoice);
  PEL_METHOD(ToPrevious);
  PEL_METHOD(ToPreviousIngame);
  PEL_METHOD(ToggleMenu);
  PEL_METHOD(NewGame);
  PEL_METHOD(StartRound);
  PEL_METHOD(GameModeToDefault);
  PEL_METHOD(GameModeToSandbox);
  PEL_METHOD(TryTravelToNextIsland);
  PEL_METHOD(BuildButtonPress);
  PEL_METHOD(TurnLeft);
  PEL_METHOD(TurnRight);
  PEL_METHOD(Quit);
}
