// UiCanvasManager on a hand-built canvas: the state table, the previous states and the menu toggle.
#include "ui/ui_canvas_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "game/local_game_manager.h"
#include "platform/input/cursor.h"
#include "platform/ui/canvas.h"
#include "support/world.h"
#include "support/tutorial_done.h"

namespace {

using S = UiCanvasManager::EUIState;
using Field = pel::Ref<UIElement> UiCanvasManager::*;

// Ties each element's name to the manager field that holds it. SetUp walks this table to build one
// element per field, and Shown walks it to read the panels back, so a new element field needs a
// row here or no test sees it. The keys are also the strings used in the expected sets and in the
// activation counts.
const std::map<std::string, Field> kElements = {
    {"OverlayMenu", &UiCanvasManager::uieOverlayMenu},
    {"BuildingButtons", &UiCanvasManager::uieBuildingButtons},
    {"Score", &UiCanvasManager::uieScore},
    {"IslandButton", &UiCanvasManager::uieIslandButton},
    {"BuildingChoice", &UiCanvasManager::uieBuildingChoice},
    {"NewIslandPrompt", &UiCanvasManager::uieNewIslandPrompt},
    {"NewIslandPromptSandbox", &UiCanvasManager::uieNewIslandPromptSandbox},
    {"TravelTransition", &UiCanvasManager::uieTravelTransition},
    {"GameOverScreen", &UiCanvasManager::uieGameOverScreen},
    {"Settings", &UiCanvasManager::uieSettings},
    {"CamTutorial", &UiCanvasManager::uieCamTutorial},
    {"Leaderboard", &UiCanvasManager::uieLeaderboard},
    {"NewGamePrompt", &UiCanvasManager::uieNewGamePrompt},
    {"GameModeSelection", &UiCanvasManager::uieGameModeSelection},
    {"SandboxBuildingButtons", &UiCanvasManager::uieSandboxBuildingButtons},
};

// The canvas, the elements and their panels are built in code, with no scene loaded, so what shows
// depends only on the manager and the game mode. Each element gets one panel, whose active flag
// stands for "shown".
class UiCanvasManagerTest : public pel::test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    gm = pel::GameObject::Create("Managers")->AddComponent<LocalGameManager>();
    pel::GameObject* uiGo = pel::GameObject::Create("UI");
    uiGo->SetActive(false);  // fields first, then creation
    uiGo->AddComponent<pel::Canvas>();
    ui = uiGo->AddComponent<UiCanvasManager>();
    for (const auto& [name, field] : kElements) {
      auto* e = pel::GameObject::Create(name, uiGo->transform())->AddComponent<UIElement>();
      pel::GameObject* panel = pel::GameObject::Create(name + " Panel", e->transform());
      // With both delays at zero the panel still switches in a later frame, not inside the call,
      // which is why a Step has to come between a state change and a look at Shown.
      e->ObjectsToToggle = {{panel, 0, 0}};
      // The init capture gives each handler its own copy of the name; a structured binding cannot
      // be captured plainly before C++20.
      e->eventOnActivation.Add([this, name = name] { ++activations[name]; });
      ui->*field = e;
    }
    // Activation waits until the table is filled, so the manager never starts with empty fields.
    // The Step that follows lets the start run, and the tutorial can only be finished after that.
    uiGo->SetActive(true);
    Step();
    pel::test::FinishTutorial();  // the manager's start armed it for a new player
  }
  /// The names of the elements whose panel shows.
  std::set<std::string> Shown() const {
    std::set<std::string> out;
    // Reads the panel's own flag, not the one inherited from its parents, so the result does not
    // depend on whether the canvas is active.
    for (const auto& [name, field] : kElements)
      if ((ui->*field)->ObjectsToToggle[0].goToToggle->activeSelf()) out.insert(name);
    return out;
  }
  // Takes one of the manager's parameterless state methods and steps one frame, so that the
  // zero-delay toggles have landed when the caller looks.
  void Go(void (UiCanvasManager::*op)()) {
    (ui->*op)();
    Step();
  }
  LocalGameManager* gm = nullptr;
  UiCanvasManager* ui = nullptr;
  std::map<std::string, int> activations;
};

TEST_F(UiCanvasManagerTest, EveryStateShowsExactlyItsElementsInEitherMode) {
  struct Case {
    S state;
    LocalGameManager::EGameMode mode;
    std::set<std::string> shown;
  };
  const auto D = LocalGameManager::EGameMode::Default, B = LocalGameManager::EGameMode::Sandbox;
  // The rows run in order on one manager, so each also proves that the elements of the row before
  // it were hidden. InGamePlaying comes twice in a row with different modes: the second must swap
  // Score, IslandButton and BuildingButtons for the sandbox buttons although the state is the
  // same. The value 42 is no named state and must show nothing.
  const Case cases[] = {
      {S::MenuNoCurrent, D, {"OverlayMenu"}},
      {S::MenuWithCurrent, D, {"OverlayMenu"}},
      {S::Settings, D, {"Settings"}},
      {S::InGamePlaying, D, {"Score", "IslandButton", "BuildingButtons"}},
      {S::InGamePlaying, B, {"SandboxBuildingButtons"}},
      {S::InGamePicking, D, {"BuildingChoice", "BuildingButtons"}},
      {S::InGameNewIslandPrompt, D, {"NewIslandPrompt"}},
      {S::InGameNewIslandPrompt, B, {"NewIslandPromptSandbox"}},
      {S::InGameTransition, D, {}},
      {S::GameOver, D, {"GameOverScreen"}},
      {S::InCamTutorial, D, {"CamTutorial"}},
      {S::Leaderboard, D, {"Leaderboard"}},
      {S::NewGamePrompt, D, {"NewGamePrompt"}},
      {S::ScreenshotMode, D, {}},
      {S::GameModeSelection, D, {"GameModeSelection"}},
      {static_cast<S>(42), D, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // The mode goes first, so that the state is entered with this row's mode and not the previous
    // one's.
    gm->SetGameMode(c.mode);
    ui->SetUIState(c.state);
    Step();
    EXPECT_EQ(Shown(), c.shown);
    // GameModeSelection follows ScreenshotMode in the table, so the cursor is also seen to come
    // back.
    EXPECT_EQ(pel::Cursor::visible(), c.state != S::ScreenshotMode);
  }
}

TEST_F(UiCanvasManagerTest, PreviousStatesAndTheMenuToggle) {
  Go(&UiCanvasManager::ToMenuWithCurrent);
  Go(&UiCanvasManager::ToSettings);
  Go(&UiCanvasManager::ToPrevious);
  EXPECT_EQ(ui->UIState(), S::MenuWithCurrent);
  // The first call records MenuWithCurrent as the previous state, the second overwrites it with
  // Settings. Only one step back is kept for ToPrevious, so the menu is no longer reachable this
  // way.
  Go(&UiCanvasManager::ToSettings);
  Go(&UiCanvasManager::ToSettings);
  Go(&UiCanvasManager::ToPrevious);
  EXPECT_EQ(ui->UIState(), S::Settings) << "after two of the same, back to that same state";

  // Not in a round: the toggle does nothing.
  Go(&UiCanvasManager::ToggleMenu);
  EXPECT_EQ(ui->UIState(), S::Settings);

  gm->SetGameState(LocalGameManager::EGameState::InGame);  // the round start shows play
  Step();
  EXPECT_EQ(ui->UIState(), S::InGamePlaying);
  // These three are in-game states too, yet the toggle must leave them alone, unlike the new
  // island prompt below.
  for (S quiet : {S::InGamePicking, S::InGameTransition, S::InCamTutorial}) {
    ui->SetUIState(quiet);
    Go(&UiCanvasManager::ToggleMenu);
    EXPECT_EQ(ui->UIState(), quiet);
  }
  // The prompt is used instead of InGamePlaying so that a toggle that always returned to plain
  // play would fail.
  ui->SetUIState(S::InGameNewIslandPrompt);
  Go(&UiCanvasManager::ToggleMenu);
  EXPECT_EQ(ui->UIState(), S::MenuWithCurrent);
  Go(&UiCanvasManager::ToggleMenu);
  EXPECT_EQ(ui->UIState(), S::InGameNewIslandPrompt) << "back to the in-game state that was left";
  Go(&UiCanvasManager::ToScreenshotMode);
  Go(&UiCanvasManager::ToggleMenu);
  EXPECT_EQ(ui->UIState(), S::InGameNewIslandPrompt) << "the screenshot mode returns where it came from";
}

// BuildingButtons belongs to both states. Its count stays 1 because it is left shown across the
// change; hiding and showing it again would make it 2.
TEST_F(UiCanvasManagerTest, AnElementShownByTwoStatesInARowIsNotActivatedAgain) {
  ui->SetUIState(S::InGamePlaying);
  Step(2);
  ui->SetUIState(S::InGamePicking);
  Step(2);
  EXPECT_EQ(activations["BuildingButtons"], 1);
  EXPECT_EQ(activations["BuildingChoice"], 1);
  EXPECT_EQ(Shown(), (std::set<std::string>{"BuildingChoice", "BuildingButtons"}));
}

TEST_F(UiCanvasManagerTest, TheCanvasShowsOneFrameAndHalfASecondAfterCreation) {
  // Starts over with a bare canvas and a manager without elements. The fixture's gm and ui belong
  // to the world before the reset and must not be used below.
  pel::Engine::Reset();
  pel::GameObject* go = pel::GameObject::Create("UI");
  auto* canvas = go->AddComponent<pel::Canvas>();
  go->AddComponent<UiCanvasManager>();
  EXPECT_FALSE(canvas->enabled());
  // At 60 frames a second, 30 frames are the half second alone, so the canvas is still off; by
  // frame 33 the extra frame has passed as well.
  Step(30);
  EXPECT_FALSE(canvas->enabled());
  Step(3);
  EXPECT_TRUE(canvas->enabled());
}

}  // namespace
