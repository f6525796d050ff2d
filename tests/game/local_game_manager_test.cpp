// The run rules: pack thresholds, pack sizes, game over, travel, island progress, sandbox and states.
#include "game/local_game_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "buildings/building.h"
#include "feedback/coin_manager.h"
#include "feedback/feedback_manager.h"
#include "game/stats_manager.h"
#include "islands/island_manager.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_building_choice.h"
#include "support/world.h"
#include "ui/ui_canvas_manager.h"

namespace {

using EGameState = LocalGameManager::EGameState;
using EGameMode = LocalGameManager::EGameMode;

// Builds small worlds holding a game manager and just the collaborators a rule needs, then sets
// fields, calls the manager and steps frames to see what it decides. MakeManager fills in the
// content before the first frame, because the manager's start step reads it and already earns the
// first pack. Tests that need other content repeat those steps by hand. Many of them write fields
// directly to reach a state without its side effects, and the booked results are read from the
// static StatsManager::statsMatch. Tests with several cases reset the engine before each one.
class LocalGameManagerTest : public pel::test::World {
 protected:
  /// A game manager with the given pack increments; its start step runs on the first frame.
  LocalGameManager* MakeManager(std::vector<int> increments = {0, 20, 30}, EGameMode mode = EGameMode::Default) {
    auto* go = pel::GameObject::Create("Game");
    gm = go->AddComponent<LocalGameManager>();
    gm->liIGetNewBuildingsAtScore = std::move(increments);
    gm->eGameMode = mode;
    // Hooked before the first step, so an event for the start-up pack would be counted and the
    // silent start can be checked.
    gm->eventOnNewBoosterPack.Add([this] { ++newPackEvents; });
    Step();
    return gm;
  }
  // Call this before MakeManager when the goals matter at the start, because the manager takes the
  // first island's goal in its start step.
  IslandManager* MakeIslands(std::vector<int> goals) {
    auto* islands = pel::GameObject::Create("Islands")->AddComponent<IslandManager>();
    for (int g : goals) islands->liIslandsAndGoals.push_back(IslandPlusScoreGoal{g});
    return islands;
  }
  pel::GameObject* MakeTemplate(const char* name) { return pel::GameObject::CreateDetached(name); }

  LocalGameManager* gm = nullptr;
  int newPackEvents = 0;
};

TEST_F(LocalGameManagerTest, ThresholdsFromANewGameFollowTheIncrementList) {
  struct Case {
    std::vector<int> increments;
    std::vector<int> reached;  // thresholds reached, in order, after walking the score up to each
  };
  // Past the end of the list the last entry is added again with an extra that starts at 0 and
  // grows by 2, and the sum is rounded down to a multiple of five. In the first case 140 + 30 + 6
  // = 176 becomes 175; in the second 45 + 10 + 8 = 63 becomes 60. The first threshold is 0 even
  // when the first entry is 10.
  const Case cases[] = {
      {{0, 20, 30}, {0, 20, 50, 80, 110, 140, 175}},
      {{10}, {0, 10, 20, 30, 45, 60}},  // one entry: it is used for every pack, plus the growing extra
  };
  for (const Case& c : cases) {
    pel::Engine::Reset();
    newPackEvents = 0;
    MakeManager(c.increments);
    // Index 0 is skipped because that pack is earned at the start. The last value is left out so
    // that it remains the next threshold, which is checked below.
    for (size_t i = 1; i + 1 < c.reached.size(); ++i) gm->SetIScore(c.reached[i]);
    std::vector<int> expected(c.reached.begin(), c.reached.end() - 1);
    EXPECT_EQ(StatsManager::statsMatch.liIRequiredScoreForPack, expected);
    EXPECT_EQ(gm->iRequiredScoreForNextPack, c.reached.back());
    EXPECT_EQ(gm->iRequiredScoreForLastPack, expected.back());
  }
}

TEST_F(LocalGameManagerTest, NewGameHasOneSilentPendingPackAndTheNextThresholdRoundedToFive) {
  auto* go = pel::GameObject::Create("Game");
  gm = go->AddComponent<LocalGameManager>();
  // 0 + 23 is rounded down to 20. The content is set by hand here because the pack size curve also
  // has to be in place before the first step.
  gm->liIGetNewBuildingsAtScore = {0, 23};
  gm->animCurveBuildingsPerPack = pel::Curve::Constant(0, 10, 4.0f);
  gm->eventOnNewBoosterPack.Add([this] { ++newPackEvents; });
  Step();
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts, std::vector<int>({4}));
  EXPECT_EQ(gm->iRequiredScoreForNextPack, 20);
  EXPECT_EQ(gm->iUnlockedBoosterPacks, 1);
  EXPECT_EQ(newPackEvents, 0);
}

TEST_F(LocalGameManagerTest, PackSizesRoundHalvesToEven) {
  auto* go = pel::GameObject::Create("Game");
  gm = go->AddComponent<LocalGameManager>();
  gm->liIGetNewBuildingsAtScore = {0, 10};
  gm->animCurveBuildingsPerPack = pel::Curve::Linear(0, 2.5f, 2, 4.5f);  // 2.5, 3.5, 4.5 at 0, 1, 2
  Step();
  // The thresholds are 0, 10 and 20, so this earns the second and third packs together. Their
  // sizes of 3.5 and 4.5 both become 4, and the first pack's 2.5 became 2; rounding halves up
  // would give 3, 4 and 5.
  gm->SetIScore(20);
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts, std::vector<int>({2, 4, 4}));
}

TEST_F(LocalGameManagerTest, SeveralPacksInOneScoreChangeRaiseOneEventEach) {
  MakeManager({0, 20, 30});
  EXPECT_EQ(newPackEvents, 0);
  gm->SetIScore(80);  // reaches 20, 50 and 80 at once
  EXPECT_EQ(newPackEvents, 3);
  // The three new packs join the silent one from the start.
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 4u);
  EXPECT_EQ(gm->iRequiredScoreForNextPack, 110);
  EXPECT_FLOAT_EQ(gm->FBoosterPackProgress(), 0.0f);  // recomputed by the pass that stops
}

TEST_F(LocalGameManagerTest, OneCheckEarnsAtMostOneHundredPacks) {
  auto* go = pel::GameObject::Create("Game");
  gm = go->AddComponent<LocalGameManager>();
  gm->liIGetNewBuildingsAtScore = {0};
  gm->iIncreaseRequiredScoreAfterList = 0;  // thresholds never move: every pass earns a pack
  gm->eventOnNewBoosterPack.Add([this] { ++newPackEvents; });
  Step();
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 100u);
  // The start step itself hits the limit of 100, and the first of those packs is silent.
  EXPECT_EQ(newPackEvents, 99);
  // The limit holds for one check and not for the run, so a second check earns another hundred.
  gm->CheckForNewBoosterPack();
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 200u);
  EXPECT_EQ(gm->iUnlockedBoosterPacks, 200);
}

TEST_F(LocalGameManagerTest, GameOverNeedsEveryBlockingConditionClear) {
  struct Case {
    const char* name;
    std::function<void(LocalGameManager*, pel::GameObject*)> block;
  };
  using G = LocalGameManager*;
  using T = pel::GameObject*;
  // Each row sets a single blocker on a world that would otherwise end the game, so a failure
  // points at one condition. The first row is the control.
  const Case cases[] = {
      {"nothing blocks", [](G, T) {}},
      {"coins in flight", [](G, T) { CoinManager::singleton->iCoinsInTransitionBalance = 3; }},
      {"coin bar feedback", [](G, T) { CoinManager::singleton->iCoinToBarFeedbacksRunning = 1; }},
      {"buttons in flight", [](G, T) { FeedbackManager::singleton->iButtonsInTransition = 1; }},
      {"picking", [](G, T) { UiCanvasManager::singleton->eUIState = UiCanvasManager::EUIState::InGamePicking; }},
      {"menu", [](G, T) { UiCanvasManager::singleton->eUIState = UiCanvasManager::EUIState::MenuWithCurrent; }},
      {"next island", [](G g, T) { g->bNextIslandAvailable = true; }},
      {"pending pack", [](G g, T) { g->liIPlusBuildingButtonsIncludingBuildingCounts = {3}; }},
      {"building left", [](G g, T tmpl) { g->dicBuildingInventory[tmpl] = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pel::Engine::Reset();
    pel::GameObject* tmpl = MakeTemplate("House");
    pel::GameObject::Create("Coins")->AddComponent<CoinManager>();
    pel::GameObject::Create("Feedback")->AddComponent<FeedbackManager>();
    // The state is written straight to the field, so none of the canvas manager's own screen
    // changes run.
    pel::GameObject::Create("Ui")->AddComponent<UiCanvasManager>()->eUIState = UiCanvasManager::EUIState::InGamePlaying;
    MakeManager();
    // The start has left one pack waiting, which would block every row, including the control.
    gm->liIPlusBuildingButtonsIncludingBuildingCounts.clear();
    gm->dicBuildingInventory[tmpl] = 0;
    gm->dicBuildingInventory[MakeTemplate("Tower")] = -2;  // counts at or below 0 are empty
    gm->SetGameState(EGameState::InGame);
    int gameOvers = 0;
    gm->eventOnGameOver.Add([&] { ++gameOvers; });
    // The blocker goes in last, once the game is in play and just before the check, so neither the
    // start step nor the state change can undo it.
    c.block(gm, tmpl);
    gm->CheckForGameOver();
    Step(10);
    // The control row is recognised by its name, so the text here and in the table must stay the
    // same.
    bool blocked = std::string(c.name) != "nothing blocks";
    EXPECT_EQ(gm->GameState() == EGameState::GameOver, !blocked);
    EXPECT_EQ(gameOvers, blocked ? 0 : 1);
  }
}

TEST_F(LocalGameManagerTest, APlacementStartsTheGameOverCheck) {
  // Created before the manager so that it exists when the manager's start step runs.
  auto* controller = pel::GameObject::Create("Controller")->AddComponent<UiBuildingButtonManager>();
  MakeManager();
  gm->liIPlusBuildingButtonsIncludingBuildingCounts.clear();
  gm->SetGameState(EGameState::InGame);
  Step(5);
  EXPECT_EQ(gm->GameState(), EGameState::InGame);  // nothing checks by itself
  // The event is raised by hand and no building is placed, which shows that the event alone sets
  // off the check.
  controller->eventOnBuildingPlace.Invoke();
  Step(3);
  EXPECT_EQ(gm->GameState(), EGameState::GameOver);
}

TEST_F(LocalGameManagerTest, GameOverCheckWaitsForCoinsThenDecides) {
  auto* coins = pel::GameObject::Create("Coins")->AddComponent<CoinManager>();
  MakeManager();
  gm->liIPlusBuildingButtonsIncludingBuildingCounts.clear();
  gm->SetGameState(EGameState::InGame);
  coins->iCoinsInTransitionBalance = 5;
  gm->CheckForGameOver();
  Step(20);
  // Arriving coins raise the score and may still earn a pack, so the check must keep waiting while
  // any are on the way.
  EXPECT_EQ(gm->GameState(), EGameState::InGame);
  coins->iCoinsInTransitionBalance = 0;
  Step(1);  // the wait ends, then one more frame
  EXPECT_EQ(gm->GameState(), EGameState::InGame);
  Step(1);
  EXPECT_EQ(gm->GameState(), EGameState::GameOver);
}

TEST_F(LocalGameManagerTest, TravelRoundsTheBonusedScoreUpToTens) {
  struct Case {
    int score, expected, gain;
  };
  // The bonus of 200 comes first and the rounding second: 437 becomes 637 and then 640, 440 lands
  // on 640 with nothing to round, and -15 becomes 185 and then 190.
  for (const Case c : {Case{437, 640, 203}, Case{440, 640, 200}, Case{-15, 190, 205}}) {
    pel::Engine::Reset();
    MakeIslands({100, 300});
    MakeManager();
    // Written to the field instead of through SetIScore, so no pack or island check runs and no
    // points are booked before the travel.
    gm->iScore = c.score;
    gm->TravelToNextIsland();
    EXPECT_EQ(gm->IScore(), c.expected);
    // The match record receives only the points the travel added, because the starting score was
    // never booked.
    EXPECT_EQ(StatsManager::statsMatch.iHighscore, c.gain);
    EXPECT_EQ(StatsManager::statsMatch.iTotalScore, c.gain);
    EXPECT_EQ(StatsManager::statsMatch.liIScorePerBuilding, std::vector<int>({c.gain}));
  }
}

TEST_F(LocalGameManagerTest, TravelStepsAsSeenThroughTheCollaborators) {
  auto* islands = MakeIslands({100, 300});
  islands->iCurrentIslandId = 7;
  auto* coins = pel::GameObject::Create("Coins")->AddComponent<CoinManager>();
  MakeManager();
  gm->iScore = 430;
  // The 7 coins in flight bring the score from 430 to 437, and 637 then rounds up to 640. Without
  // booking them first the result would be 630.
  coins->iCoinsInTransitionBalance = 7;  // booked before the bonus is computed
  gm->bNextIslandAvailable = true;
  ASSERT_TRUE(gm->BTryToTravelToNextIsland());

  EXPECT_EQ(coins->iCoinsInTransitionBalance, 0);
  // The id of the island being left is recorded, which has to happen before another island takes
  // its place.
  EXPECT_EQ(islands->liIIslandsInThisRun, std::vector<int>({7}));
  EXPECT_EQ(gm->IScore(), 640);
  const Stats& s = StatsManager::statsMatch;
  EXPECT_EQ(s.liIPlacedBuildings, std::vector<int>({-1}));
  EXPECT_EQ(s.liIScorePerBuilding, std::vector<int>({203}));
  EXPECT_EQ(s.liIWentToNextIslandAtScores, std::vector<int>({437}));
  // Both thresholds sit at the entry score, so the new island's first pack is due at once but has
  // not been earned yet.
  EXPECT_EQ(gm->iRequiredScoreForNextPack, 640);
  EXPECT_EQ(gm->iRequiredScoreForLastPack, 640);
  EXPECT_EQ(gm->iCurrentActiveIsland, 1);
  EXPECT_EQ(gm->iScoreWhenEnteredThisIsland, 640);
  // The second island uses the second goal: 640 + 300 = 940.
  EXPECT_EQ(gm->iRequiredScoreForNextIsland, 940);
  EXPECT_FALSE(gm->bNextIslandAvailable);
  EXPECT_FALSE(gm->bViewingArchivedIsland);
  EXPECT_EQ(s.iMaxIslandsReachedInAnyOrThisRun, 2);
  EXPECT_EQ(s.iTotalIslandsReached, 2);

  // The last goal serves every later island; without availability nothing happens.
  EXPECT_FALSE(gm->BTryToTravelToNextIsland());
  gm->bNextIslandAvailable = true;
  gm->TryTravelToNextIsland();
  EXPECT_EQ(gm->iRequiredScoreForNextIsland, gm->IScore() + 300);
}

TEST_F(LocalGameManagerTest, IslandProgressUsesTheTerrainMultiplierAndOffset) {
  MakeIslands({100});
  MakeManager();
  gm->iScoreWhenEnteredThisIsland = 100;
  gm->iRequiredScoreForNextIsland = 200;
  gm->iScore = 205;
  // (205 - 100) / (200 - 100) is 1.05, so the result is also capped at 1.
  EXPECT_FLOAT_EQ(gm->FUnlockIslandProgress(), 1.0f);  // no terrain generator: target 200
  auto* terrain = pel::GameObject::Create("Island")->AddComponent<TerrainGenerator>();
  terrain->fScoreGoalMultiplyer = 1.5f;
  // The multiplier scales the whole required score and not just the part above the entry score.
  // Progress is then (205 - 100) / (310 - 100) = 105 / 210 = 0.5.
  terrain->iScoreGoalOffset = 10;  // target 10 + 300 = 310
  EXPECT_FLOAT_EQ(gm->FUnlockIslandProgress(), 0.5f);
  gm->SetIScore(309);
  EXPECT_FALSE(gm->BNextIslandAvailable());
  gm->SetIScore(310);
  EXPECT_TRUE(gm->BNextIslandAvailable());
  gm->SetIScore(0);  // once open it stays open until recomputed
  EXPECT_TRUE(gm->BNextIslandAvailable());
  // With true the flag is worked out again from the present score of 0, so it can also fall back
  // to false.
  gm->CheckForNewIsland(true);
  EXPECT_FALSE(gm->BNextIslandAvailable());
}

TEST_F(LocalGameManagerTest, TargetEqualToEntryScoreNeverOpensTravel) {
  MakeIslands({100});
  MakeManager();
  gm->iScoreWhenEnteredThisIsland = 100;
  gm->iRequiredScoreForNextIsland = 100;
  gm->SetIScore(5000);
  // The span between entry score and target is 0, so progress is fixed at 0 instead of dividing by
  // it, and no score can open travel.
  EXPECT_FLOAT_EQ(gm->FUnlockIslandProgress(), 0.0f);
  EXPECT_FALSE(gm->BNextIslandAvailable());
}

TEST_F(LocalGameManagerTest, SandboxHasOneOfEverythingAndBooksOnlyTime) {
  MakeIslands({100, 300});
  auto* go = pel::GameObject::Create("Game");
  gm = go->AddComponent<LocalGameManager>();
  gm->liIGetNewBuildingsAtScore = {0, 20};
  gm->eGameMode = EGameMode::Sandbox;
  pel::GameObject* a = MakeTemplate("A");
  pel::GameObject* b = MakeTemplate("B");
  gm->sandboxBuldings = {a, b};
  Step();
  EXPECT_TRUE(gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty());  // no first pack either

  // Entering the game rebuilds the sandbox inventory, so this entry has to disappear and leave
  // only the two listed kinds.
  gm->dicBuildingInventory[MakeTemplate("Leftover")] = 5;
  gm->SetGameState(EGameState::InGame);
  ASSERT_EQ(gm->dicBuildingInventory.size(), 2u);
  EXPECT_EQ(*gm->dicBuildingInventory.Find(a), 1);
  // In sandbox the answer is 1 even for a kind that is not in the inventory. The entries
  // themselves are therefore checked through Find.
  EXPECT_EQ(gm->IBuildingsInInventory(MakeTemplate("Other")), 1);
  gm->SubstractBuildingFromInventory(a, 1);
  EXPECT_EQ(*gm->dicBuildingInventory.Find(a), 1);
  gm->AddBuildingToInventory(a, 20);
  EXPECT_EQ(StatsManager::statsMatch.iMaxBuildingsInInventoryInAnyOrThisRun, 0);

  gm->SetIScore(500);
  EXPECT_TRUE(gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty());
  EXPECT_TRUE(StatsManager::statsMatch.liIRequiredScoreForPack.empty());

  // An empty inventory with no pack waiting would end a default game, and here it must not.
  gm->dicBuildingInventory.Clear();
  gm->CheckForGameOver();
  Step(10);
  EXPECT_EQ(gm->GameState(), EGameState::InGame);
  EXPECT_GT(StatsManager::statsMatch.fTotalTimePlayed, 0.0f);

  gm->bNextIslandAvailable = true;
  // The island changes without any bonus being booked, so the highscore, the placed buildings and
  // the island record stay as they were.
  gm->TravelToNextIsland();
  const Stats& s = StatsManager::statsMatch;
  EXPECT_EQ(s.iHighscore, 0);
  EXPECT_TRUE(s.liIPlacedBuildings.empty());
  EXPECT_EQ(s.iMaxIslandsReachedInAnyOrThisRun, 1);
}

TEST_F(LocalGameManagerTest, InventoryCountsAndStatistics) {
  MakeManager();
  pel::GameObject* a = MakeTemplate("A");
  pel::GameObject* b = MakeTemplate("B");
  gm->AddBuildingToInventory(a, 3);
  gm->AddBuildingToInventory(b, 2);
  gm->AddBuildingToInventory(a, -1);
  EXPECT_EQ(gm->IBuildingsInInventory(a), 2);
  // The record keeps the highest total held, 3 + 2 = 5, and does not follow it down to 4 when one
  // building is taken away.
  EXPECT_EQ(StatsManager::statsMatch.iMaxBuildingsInInventoryInAnyOrThisRun, 5);
  pel::GameObject* c = MakeTemplate("C");
  gm->SubstractBuildingFromInventory(c, 2);  // not held: inserted negative, never clamped
  EXPECT_EQ(gm->IBuildingsInInventory(c), -2);
  EXPECT_EQ(gm->IBuildingsInInventory(MakeTemplate("D")), 0);
  EXPECT_EQ(StatsManager::statsMatch.iMaxBuildingsInInventoryInAnyOrThisRun, 5);
  gm->AddBuildingToInventory(nullptr, 4);
  // Only A, B and C have entries: the null building was ignored, and asking for D did not insert
  // it.
  EXPECT_EQ(gm->dicBuildingInventory.size(), 3u);
}

TEST_F(LocalGameManagerTest, StateSideEffectsRunBeforeTheValueIsStored) {
  MakeManager();
  std::vector<EGameState> seen;
  gm->eventOnRoundStart.Add([&] { seen.push_back(gm->GameState()); });
  gm->eventOnGameOver.Add([&] { seen.push_back(gm->GameState()); });
  gm->SetGameState(EGameState::InGame);
  gm->SetGameState(EGameState::InGame);  // the current state: nothing
  gm->SetGameState(EGameState::GameOver);
  gm->SetGameState(EGameState::GameOver);
  // Two entries show that setting the current state again raises nothing. Round start still saw
  // PreGame and game over still saw InGame, so a listener can read the state being left.
  EXPECT_EQ(seen, std::vector<EGameState>({EGameState::PreGame, EGameState::InGame}));
  EXPECT_EQ(gm->GameState(), EGameState::GameOver);
}

TEST_F(LocalGameManagerTest, StartRaisesPreGameAndTakesTheFirstIslandGoal) {
  MakeIslands({120, 300});
  auto* go = pel::GameObject::Create("Game");
  gm = go->AddComponent<LocalGameManager>();
  gm->liIGetNewBuildingsAtScore = {0, 20};
  // The manager begins in another state on purpose: setting the state it already has does nothing,
  // so a start from PreGame would not show what the start step does.
  gm->eGameState = EGameState::InGame;
  int preGames = 0;
  gm->eventOnPreGame.Add([&] { ++preGames; });
  Step();
  EXPECT_EQ(preGames, 1);
  EXPECT_EQ(gm->GameState(), EGameState::PreGame);
  EXPECT_EQ(gm->iRequiredScoreForNextIsland, 120);
  EXPECT_EQ(gm->islandManager.get(), IslandManager::singleton.get());
}

TEST_F(LocalGameManagerTest, TimePlayedCountsOnlyInGameOutsideLoadsAndPauses) {
  MakeManager();
  const float frame = pel::Time::fixedStep;
  Step(6);
  EXPECT_FLOAT_EQ(StatsManager::statsMatch.fTotalTimePlayed, 0.0f);  // pre-game
  gm->SetGameState(EGameState::InGame);
  Step(6);
  EXPECT_NEAR(StatsManager::statsMatch.fTotalTimePlayed, 6 * frame, 1e-5);
  SaveLoadManager::bInLoadTransition = true;
  Step(6);
  EXPECT_NEAR(StatsManager::statsMatch.fTotalTimePlayed, 6 * frame, 1e-5);
  SaveLoadManager::bInLoadTransition = false;
  gm->SetBGamePaused(true);
  EXPECT_FLOAT_EQ(pel::Time::timeScale, 0.0f);
  Step();  // the frame already under way when the pause came keeps its length
  const float beforePause = StatsManager::statsMatch.fTotalTimePlayed;
  Step(6);
  EXPECT_FLOAT_EQ(StatsManager::statsMatch.fTotalTimePlayed, beforePause);
  gm->SetBGamePaused(false);
  EXPECT_FLOAT_EQ(pel::Time::timeScale, 1.0f);
  Step(4);
  // Only three of the four frames count, because the first one after the pause still has the
  // length 0 it was given while paused.
  EXPECT_NEAR(StatsManager::statsMatch.fTotalTimePlayed, beforePause + 3 * frame, 1e-5);
}

TEST_F(LocalGameManagerTest, PauseWithTheSameValueLeavesTimeScaleAlone) {
  MakeManager();
  pel::Time::timeScale = 0.5f;  // slowed by someone else
  // The game is not paused, so asking for no pause changes nothing. Writing 1 here would cancel
  // the slower time set elsewhere.
  gm->PauseGame(false);
  EXPECT_FLOAT_EQ(pel::Time::timeScale, 0.5f);
}

TEST_F(LocalGameManagerTest, ModeSwitchKeepsAnUntouchedDefaultRun) {
  struct Case {
    EGameMode before;
    int built;
    bool expectNewGame;
  };
  for (const Case c : {Case{EGameMode::Default, 0, false}, Case{EGameMode::Default, 1, true},
                       Case{EGameMode::Sandbox, 0, true}}) {
    pel::Engine::Reset();
    auto* ui = pel::GameObject::Create("Ui")->AddComponent<UiCanvasManager>();
    (void)ui;
    MakeManager({0, 20}, c.before);
    // Set after the manager has started, as the number of buildings built decides whether the
    // default run counts as untouched.
    StatsManager::statsMatch.iBuildingsBuilt = c.built;
    auto* coins = pel::GameObject::Create("Coins")->AddComponent<CoinManager>();
    // The balance shows which path was taken: it drops to 0 if a new game began and stays at 4 if
    // the run went on.
    coins->iCoinsInTransitionBalance = 4;  // a new game settles the coins first
    gm->GameModeToDefault();
    EXPECT_EQ(gm->GameMode(), EGameMode::Default);
    EXPECT_EQ(gm->GameState(), EGameState::InGame);
    EXPECT_EQ(coins->iCoinsInTransitionBalance, c.expectNewGame ? 0 : 4);
  }
}

TEST_F(LocalGameManagerTest, OpeningAPackNeedsOneAndClearsTheUndoReference) {
  auto* slm = pel::GameObject::Create("SaveLoad")->AddComponent<SaveLoadManager>();
  MakeManager();
  auto* placed = pel::GameObject::Create("Placed");
  int opened = 0;
  gm->eventOnBuildingChoiceActivate.Add([&] { ++opened; });

  gm->liIPlusBuildingButtonsIncludingBuildingCounts.clear();
  // With no pack waiting the call must do nothing at all, so the undo reference has to survive it.
  slm->buildingLastBuiltForUndo = placed->AddComponent<Building>();
  gm->OpenBuildingChoice();
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(slm->buildingLastBuiltForUndo);

  gm->liIPlusBuildingButtonsIncludingBuildingCounts = {3};
  gm->OpenBuildingChoice();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(slm->buildingLastBuiltForUndo);
}

TEST_F(LocalGameManagerTest, MissingContentListsDoNotReadOutOfRange) {
  MakeIslands({});
  MakeManager({});  // no increments: only the growing extra moves the thresholds (2, 4, 6 -> 0, 0, 5)
  // At score 0 the thresholds 0, 0 + 2 and 0 + 4 all round down to 0 and are earned at once. The
  // next one, 0 + 6, becomes 5 and stops the check.
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 3u);
  EXPECT_EQ(gm->iRequiredScoreForNextPack, 5);
  EXPECT_EQ(gm->iRequiredScoreForNextIsland, 0);
  gm->liIPlusBuildingButtonsIncludingBuildingCounts.clear();
  gm->BuildingPackUnlocked();  // nothing pending: nothing booked or dealt
  EXPECT_EQ(StatsManager::statsMatch.iBuildingPacksUnlocked, 0);
  EXPECT_TRUE(StatsManager::statsMatch.liIReceivedBuildings.empty());
}

TEST_F(LocalGameManagerTest, UnlockingAPackBooksItAndDealsAfterTheChoiceCloses) {
  pel::GameObject::Create("Choice")->AddComponent<UIBuildingChoice>();
  auto* ui = pel::GameObject::Create("Ui")->AddComponent<UiCanvasManager>();
  ui->eUIState = UiCanvasManager::EUIState::InGamePicking;
  MakeManager();
  // Two different sizes show that the pack at the front is the one opened and that the other stays
  // waiting.
  gm->liIPlusBuildingButtonsIncludingBuildingCounts = {3, 5};
  int refills = 0;
  gm->eventOnInventoryRefill.Add([&] { ++refills; });
  gm->BuildingPackUnlocked();
  const Stats& s = StatsManager::statsMatch;
  EXPECT_EQ(s.iReceivedBuildings, 3);
  EXPECT_EQ(s.liIReceivedBuildings, std::vector<int>({3}));
  EXPECT_EQ(s.iBuildingPacksUnlocked, 1);
  // The booking and the removal are done as soon as the call returns; only the dealing waits for
  // the choice to close.
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts, std::vector<int>({5}));
  EXPECT_EQ(gm->iLastGottenBuildingAmountSave, 3);
  Step(5);
  EXPECT_EQ(refills, 0);  // held back while the choice is shown
  ui->eUIState = UiCanvasManager::EUIState::InGamePlaying;
  Step();
  // The first frame after the picking state deals the whole pack, with one refill event for each
  // of its three slots.
  EXPECT_EQ(refills, 3);
}

}  // namespace

namespace {

// Adds a button bar and a button template to the manager's world. The template's two children
// matter, because a new button's place in the bar depends on its own child count.
class BuildingButtonTest : public LocalGameManagerTest {
 protected:
  void SetUp() override {
    LocalGameManagerTest::SetUp();
    auto* bar = pel::GameObject::Create("Bar");
    controller = pel::GameObject::Create("Controller")->AddComponent<UiBuildingButtonManager>();
    controller->transButtonParent = bar->transform();
    buttonTemplate = pel::GameObject::CreateDetached("Button");
    buttonTemplate->AddComponent<UiBuildingButton>();
    pel::GameObject::CreateDetached("Badge")->transform()->SetParent(buttonTemplate->transform(), false);
    pel::GameObject::CreateDetached("Image")->transform()->SetParent(buttonTemplate->transform(), false);
    // The scale and position are unlike the defaults, so a button that kept the template's values
    // would fail the checks for 1 and 0.
    buttonTemplate->transform()->SetLocalScale({2, 2, 2});
    buttonTemplate->transform()->SetLocalPosition({4, 5, 6});
    MakeManager();
    // Set after the manager's start step, which is early enough because the template is used when
    // a button is made.
    gm->goBuildingButtonPrefab = buttonTemplate;
  }
  pel::GameObject* BuildingKind(const char* name) {
    auto* t = pel::GameObject::CreateDetached(name);
    t->AddComponent<Building>()->strBuildingName = std::string("Names/") + name;
    return t;
  }

  UiBuildingButtonManager* controller = nullptr;
  pel::GameObject* buttonTemplate = nullptr;
};

TEST_F(BuildingButtonTest, OneButtonPerKindUnderTheBarWithTheKindsName) {
  pel::GameObject* house = BuildingKind("House");
  pel::GameObject* tower = BuildingKind("Tower");
  pel::GameObject::Create("Plus", controller->transButtonParent.get());  // already in the bar
  UiBuildingButton* first = gm->EnsureBuildingButtonIsPresent(house);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(gm->EnsureBuildingButtonIsPresent(house), first);
  // Whether or not adding the building already makes its button, the call below must return that
  // one and not a second; the list sizes at the end check this.
  gm->AddBuildingToInventory(tower, 2);
  UiBuildingButton* second = gm->EnsureBuildingButtonIsPresent(tower);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);

  EXPECT_EQ(first->goResourceBuilding.get(), house);
  EXPECT_EQ(first->buildingName.term, "Names/House");
  EXPECT_EQ(first->transform()->parent(), controller->transButtonParent.get());
  EXPECT_EQ(first->transform()->localScale(), pel::Vector3(1, 1, 1));
  EXPECT_EQ(first->transform()->localPosition(), pel::Vector3(0, 0, 0));
  // Each new button moves to its own child count (2) minus one, pushing the earlier one on.
  EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
  // Plus holds place 0 and the first button took place 1. The second button is then moved to place
  // 1 too, which pushes the first to 2.
  EXPECT_EQ(first->transform()->GetSiblingIndex(), 2);
  ASSERT_EQ(controller->liBuildingButtonsExisting.size(), 2u);  // each button once
  EXPECT_EQ(gm->liGoAddedBuildings.size(), 2u);
  EXPECT_EQ(gm->liGoButtons.size(), 2u);
  EXPECT_EQ(gm->GetButton(tower), second->gameObject());
  EXPECT_EQ(gm->GetButton(BuildingKind("Well")), nullptr);
}

TEST_F(BuildingButtonTest, AKindWhoseButtonIsGoneGetsNone) {
  pel::GameObject* house = BuildingKind("House");
  UiBuildingButton* button = gm->EnsureBuildingButtonIsPresent(house);
  ASSERT_NE(button, nullptr);
  // Destroyed at once, so the button is already gone when the next call looks for it.
  pel::DestroyImmediate(button->gameObject());
  // The kind is still listed as added, so no new button is made, and the unchanged list size below
  // confirms it.
  EXPECT_EQ(gm->EnsureBuildingButtonIsPresent(house), nullptr);
  EXPECT_EQ(gm->liGoButtons.size(), 1u);
}

}  // namespace
