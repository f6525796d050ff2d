// The whole game as a player meets it, on the generated island and through injected input only:
// a new player's first start with the camera hints, placements, a pack, undo, travel, game over
// with the highscore stored, then the sandbox with a demolition; and every screen on the way.
#include <cstdio>
#include <optional>
#include <set>

#include "game/stats_manager.h"
#include "persistence/game_files.h"
#include "persistence/save_load_manager.h"
#include "platform/storage/storage.h"
#include "support/greedy_play.h"

namespace pel::test {
namespace {

class WholeGame : public GreedyPlay<GameScene> {
 protected:
  WholeGame() { tutorial_ = true; }
};

TEST_F(WholeGame, ANewPlayersRunFromTheFirstStartToGameOverAndOnIntoTheSandbox) {
  // A first start: the menu without a current game, then the screens a player can open from it.
  See();
  ASSERT_EQ(State(), S::MenuNoCurrent);
  ASSERT_TRUE(Click("Menu", "Settings"));
  EXPECT_EQ(State(), S::Settings);
  ASSERT_TRUE(Click("Settings", "Back"));
  ASSERT_TRUE(Click("Menu", "Screenshot"));
  EXPECT_EQ(State(), S::ScreenshotMode);
  ASSERT_TRUE(Click("Screenshot Mode", "Show Interface"));
  ASSERT_TRUE(Click("Menu", "Mode"));
  EXPECT_EQ(State(), S::GameModeSelection);
  ASSERT_TRUE(Click("Mode Selection", "Back"));
  EXPECT_EQ(State(), S::MenuNoCurrent);

  // Play: a new player is taught the camera first and skips each hint.
  PlayAndSkipHints();
  EXPECT_TRUE(seen_.count(S::InCamTutorial)) << "a new player is taught the camera";
  // The starter pack waits behind the plus button.
  ASSERT_TRUE(PackWaiting());
  OpenAndChoose();
  EXPECT_EQ(State(), S::InGamePlaying);
  EXPECT_EQ(gm->IScore(), 0);

  // Ten placements, opening each pack as it is earned; each scores what its preview showed.
  int packsOpened = 1;
  for (int placed = 0; placed < 10; ++placed) {
    if (PackWaiting()) {
      OpenAndChoose();
      ++packsOpened;
    }
    const int before = gm->IScore();
    std::optional<int> previewed = PlaceBest();
    ASSERT_TRUE(previewed) << "placement " << placed;
    EXPECT_EQ(gm->IScore() - before, *previewed) << "placement " << placed;
  }
  EXPECT_EQ(Buildings(), 10);
  EXPECT_GE(packsOpened, 2) << "the score earned a pack on the way";

  // Undo takes the last placement back once: its building, its score and its inventory slot.
  if (PackWaiting()) OpenAndChoose();
  {
    const int before = gm->IScore();
    const int inventory = Inventory();
    std::optional<int> previewed = PlaceBest();
    ASSERT_TRUE(previewed);
    CtrlZ();
    StepSeeing(3);
    EXPECT_EQ(gm->IScore(), before) << "the score is back";
    EXPECT_EQ(Inventory(), inventory) << "the building is back in the bar";
    EXPECT_EQ(Buildings(), 10) << "and off the island";
    CtrlZ();
    EXPECT_EQ(Buildings(), 10) << "a second undo does nothing";
  }

  // Play on, travelling whenever it is offered, until the run ends.
  int islands = 1, placements = 10;
  while (State() != S::GameOver && placements < 400) {
    if (PackWaiting()) {
      OpenAndChoose();
      continue;
    }
    if (gm->BNextIslandAvailable()) {
      const int score = gm->IScore();
      ASSERT_TRUE(Click("HUD Island Button", "New Island"));
      EXPECT_EQ(State(), S::InGameNewIslandPrompt);
      ASSERT_TRUE(Click("New Island Prompt", "Yes"));
      EXPECT_TRUE(SaveLoadManager::bInLoadTransition);
      WaitSeeing();
      ++islands;
      EXPECT_EQ(gm->IScore(), (score + 200 + 9) / 10 * 10) << "the travel bonus, rounded up";
      EXPECT_EQ(Buildings(), 0) << "a fresh island";
      StepSeeing(30);
      continue;
    }
    if (PlaceBest()) {
      ++placements;
      continue;
    }
    StepSeeing(30);  // the game-over check decides after the last coin
    if (State() != S::GameOver && Held().empty() && !gm->BNextIslandAvailable() &&
        !PackWaiting())
      StepSeeing(300);
    if (State() != S::GameOver && !Held().empty()) {
      // Held buildings but no spot found among the samples: the island may be full; try more.
      if (!PlaceBest() && !PlaceBest()) break;
      ++placements;
    }
  }
  ASSERT_EQ(State(), S::GameOver) << "after " << placements << " placements on " << islands << " islands";
  EXPECT_GE(islands, 2) << "the run travelled at least once";
  const int finalScore = gm->IScore();
  std::printf("game over after %d placements on %d islands, score %d\n", placements, islands, finalScore);

  // The statistics file holds the run's score as the highscore.
  StepSeeing(300);  // the count-up
  auto bytes = Storage::ReadFile(StatsManager::StrSaveFileNameToFullPath(StatsManager::FILE_NAME));
  ASSERT_TRUE(bytes) << bytes.error();
  auto stats = DecodeStats(*bytes);
  ASSERT_TRUE(stats) << stats.error();
  EXPECT_EQ(stats->iHighscore, finalScore);
  EXPECT_EQ(StatsManager::statsGlobal.iHighscore, finalScore);
  EXPECT_GE(stats->iBuildingsBuilt, placements);

  // From the game-over screen: a look around, then back to the menu and into the sandbox.
  ASSERT_TRUE(Click("Game Over", "Look"));
  EXPECT_EQ(State(), S::ScreenshotMode);
  PressKey(KeyCode::Escape);
  StepSeeing(2);
  EXPECT_EQ(State(), S::GameOver);
  ASSERT_TRUE(Click("Game Over", "New Game"));
  WaitSeeing();
  StepSeeing(30);
  ASSERT_TRUE(Click("HUD Score", "Menu Button"));
  EXPECT_EQ(State(), S::MenuWithCurrent);
  ASSERT_TRUE(Click("Menu", "New Game"));
  EXPECT_EQ(State(), S::NewGamePrompt);
  ASSERT_TRUE(Click("New Game Prompt", "No"));
  ASSERT_TRUE(Click("Menu", "Mode"));
  ASSERT_TRUE(Click("Mode Selection", "Sandbox"));
  WaitSeeing();
  StepSeeing(30);
  ASSERT_EQ(gm->GameMode(), LocalGameManager::EGameMode::Sandbox);
  ASSERT_EQ(State(), S::InGamePlaying);

  // A sandbox building goes up with the on-screen build button, and a tap takes it away again.
  GameObject* house = FindActive(Find("HUD Sandbox")->transform(), "Sandbox Button house");
  ASSERT_NE(house, nullptr);
  ClickAt(ScreenOfUi(house));
  Step(2);
  ASSERT_NE(controller->GoBuildingPreview(), nullptr);
  int ignored = 0;
  Vector2 spot{};
  bool valid = false;
  for (int i = 0; i < 40 && !valid; ++i) valid = Try(spot = NextSpot(), ignored);
  ASSERT_TRUE(valid) << "an open spot on the new island";
  ASSERT_TRUE(controller->BuildPressButon->activeInHierarchy()) << "the sandbox shows the build button";
  GameObject* preview = controller->GoBuildingPreview();
  ClickBuild();
  Deselect();
  StepSeeing(40);
  ASSERT_EQ(Buildings(), 1);
  EXPECT_FALSE(controller->BuildPressButon->activeInHierarchy()) << "nothing picked, nothing to build";
  Ref<GameObject> built(preview);
  const Vector3 where = built->transform()->position();
  ClickAt(Screen(where + Vector3(0, 0.25f, 0)));
  StepSeeing(2);
  EXPECT_FALSE(built) << "the tap demolished it";
  EXPECT_EQ(Buildings(), 0);
  for (const auto& t : SaveLoadManager::SaveGameCurrent().liSeriTransformsOfStructIds)
    EXPECT_GT(glm::distance(t.V3GetPosition(), where), 0.01f) << "the save after the tap no longer holds it";

  // Every screen was reached from the real buttons and keys, except the leaderboard, which shows
  // only with a leaderboard client (none in this build).
  for (int s = 0; s <= static_cast<int>(S::GameModeSelection); ++s) {
    if (static_cast<S>(s) != S::Leaderboard) {
      EXPECT_TRUE(seen_.count(static_cast<S>(s))) << "UI state " << s;
    }
  }
}

}  // namespace
}  // namespace pel::test
