// The score displays in the game scene: a run played through injected input to its game over, the
// HUD following every score, the game-over count-up ending on the run's score, and pictures of
// both screens (under Xvfb when there is no display; the PNGs stay in test-output/score_screens).
#include <filesystem>
#include <string>

#include "game/stats_manager.h"
#include "platform/storage/storage.h"
#include "support/test_data_folder.h"
#include "support/window_scene.h"
#include "ui/ui_game_over_screen.h"
#include "ui/ui_new_island_manager.h"
#include "ui/ui_progress_bar.h"
#include "ui/ui_score.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
using EGameState = LocalGameManager::EGameState;

/// Plays placements like a player: the first kind in the bar on the first open spot.
template <class Scene>
class ScoreRun : public Scene {
 protected:
  using Scene::gm;
  using Scene::controller;

  void SetUp() override {
    // The run's lifetime file stays in a folder of its own.
    dir_ = TestDataFolder() / (std::string("score-run-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    Storage::SetDataFolder(dir_);
    Scene::SetUp();
  }
  void TearDown() override {
    Scene::TearDown();
    Storage::SetDataFolder(TestDataFolder());
  }
  int Held() const {
    int total = 0;
    for (const auto& [kind, count] : gm->DicBuildingInventory()) total += count;
    return total;
  }
  /// One placement through the bar's hot key, island taps and the build button; false when no spot is left.
  bool PlaceOne() {
    this->PressKey(KeyCode::Digit1);
    if (!controller->GoBuildingPreview()) return false;
    for (; next_ < 60; ++next_) {
      const Vector3 spot{-3.9f + 1.3f * static_cast<float>(next_ % 7), 0.6f, -3.9f + 1.3f * static_cast<float>(next_ / 7)};
      this->Tap(spot);
      if (controller->BBuildingPlacable()) break;
    }
    if (next_ >= 60) return false;
    ++next_;
    this->ClickBuild();
    InputInjector::PressMouse(MouseButton::Right);  // deselect, so the hot key picks afresh
    Scene::Step();
    InputInjector::ReleaseMouse(MouseButton::Right);
    Scene::Step();
    return true;
  }
  /// Keeps the run on its first pack: later thresholds are out of reach, so the bar runs dry.
  void NoMorePacks() { gm->iRequiredScoreForNextPack = 100000; }

  int next_ = 0;
  fs::path dir_;
};

class ScoreScreens : public ScoreRun<GameScene> {};

TEST_F(ScoreScreens, TheHudFollowsTheRunAndTheGameOverScreenCountsUpToItsScore) {
  UiScore* score = UiScore::Singleton();
  UiProgressBar* bar = UiProgressBar::singleton.get();
  auto travels = FindObjectsOfType<UiNewIslandManager>();
  ASSERT_TRUE(score && bar);
  ASSERT_EQ(travels.size(), 1u);
  UiNewIslandManager* travel = travels[0];
  ASSERT_EQ(travel->imgButton.size(), 1u);

  // The fills follow the score and the two goals, whatever moved them.
  auto expectHudShows = [&](const char* when) {
    SCOPED_TRACE(when);
    Step(40);  // any flash has faded
    EXPECT_EQ(score->tmpScoreDisplay->text, UiScore::Format(score->colDefault, gm->IScore(), gm->IRequiredScoreForNextPack()));
    EXPECT_FLOAT_EQ(bar->image->fillAmount,
                    UiProgressBar::FValue(gm->IScore(), gm->IRequiredScoreForLastPack(), gm->IRequiredScoreForNextPack()));
    EXPECT_FLOAT_EQ(travel->imgButton[0]->fillAmount, UiNewIslandManager::FFill(gm->FUnlockIslandProgress(), travel->fillRange));
    EXPECT_EQ(travel->travelButton->interactable(), gm->BNextIslandAvailable());
  };
  expectHudShows("start");
  ASSERT_TRUE(PlaceOne());
  SettleCoins();
  ASSERT_GT(gm->IScore(), 0);
  expectHudShows("after a placement");
  EXPECT_GT(bar->image->fillAmount, 0.0f);
  EXPECT_GT(travel->imgButton[0]->fillAmount, travel->fillRange.x);

  // Play the rest of the bar out; the last placement ends the run.
  NoMorePacks();
  for (int i = 0; i < 30 && Held() > 0; ++i) {
    ASSERT_TRUE(PlaceOne()) << "ran out of ground";
    SettleCoins();
  }
  for (int i = 0; i < 30 && gm->GameState() != EGameState::GameOver; ++i) Step();
  ASSERT_EQ(gm->GameState(), EGameState::GameOver);
  const int final = gm->IScore();
  EXPECT_EQ(StatsManager::statsMatch.iHighscore, final) << "every placement booked";
  EXPECT_EQ(StatsManager::statsGlobal.iHighscore, final) << "merged at the end";

  auto screens = FindObjectsOfType<UIGameOverScreen>();
  for (int i = 0; i < 10 && screens.empty(); ++i) {
    Step();
    screens = FindObjectsOfType<UIGameOverScreen>();
  }
  ASSERT_EQ(screens.size(), 1u) << "the game-over screen shows";
  UIGameOverScreen* over = screens[0];
  EXPECT_LT(std::stoi(over->tmpScoreDisplay->text), final / 4 + 1) << "the count starts low";
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_EQ(over->tmpScoreDisplay->text, std::to_string(final));
  EXPECT_EQ(over->tmpBestDisplay->text, std::to_string(final));
  EXPECT_EQ(over->tmpRankDisplay->text, "---");
  // The lifetime file holds the run.
  EXPECT_TRUE(fs::exists(dir_ / "StatsV06.stats"));

  // A new game from the game-over screen ends the same run again; it counts once.
  const Stats lifetime = StatsManager::statsGlobal;
  EXPECT_EQ(lifetime.iTotalScore, final);
  EXPECT_EQ(lifetime.iTotalIslandsReached, 1);
  GameObject* newGame = Find("Game Over")->transform()->GetChild(0)->gameObject();
  for (Transform* c : newGame->transform()->children())
    if (c->gameObject()->name == "New Game") newGame = c->gameObject();
  ASSERT_EQ(newGame->name, "New Game");
  ClickAt(ScreenOfUi(newGame));
  Step(2);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGameTransition);
  EXPECT_EQ(StatsManager::statsGlobal, lifetime);
}

class ScorePictures : public ScoreRun<WindowScene> {
 protected:
  const char* Folder() const override { return "score_screens"; }
};

TEST_F(ScorePictures, TheHudMidRunAndTheGameOverScreen) {
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("ScorePictures.*", &log)) << "see " << log;
    for (const char* png : {"hud.png", "game_over.png"}) EXPECT_TRUE(fs::exists(Dir() / png)) << png;
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  StatsManager::statsGlobal.iHighscore = 1234;  // an earlier best the run will not reach
  ASSERT_TRUE(PlaceOne());
  SettleCoins();
  ASSERT_TRUE(PlaceOne());
  SettleCoins();
  Step(40);
  Shoot("hud.png");
  NoMorePacks();
  for (int i = 0; i < 30 && Held() > 0; ++i) {
    ASSERT_TRUE(PlaceOne());
    SettleCoins();
  }
  for (int i = 0; i < 30 && gm->GameState() != EGameState::GameOver; ++i) Step();
  ASSERT_EQ(gm->GameState(), EGameState::GameOver);
  Step(120);
  Shoot("game_over.png");
  auto screens = FindObjectsOfType<UIGameOverScreen>();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0]->tmpScoreDisplay->text, std::to_string(gm->IScore()));
  EXPECT_EQ(screens[0]->tmpBestDisplay->text, "1234");
}

}  // namespace
}  // namespace pel::test
