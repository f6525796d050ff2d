// The game manager's rules as the player meets them: the game scene driven through its screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>

#include "game/buildorder_brain_b.h"
#include "game/stats_manager.h"
#include "persistence/game_files.h"
#include "persistence/save_load_manager.h"
#include "platform/storage/storage.h"
#include "platform/ui/button.h"
#include "support/test_data_folder.h"
#include "ui/ui_new_island_manager.h"
#include "ui/ui_progress_bar.h"
#include "ui/ui_score.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

using S = UiCanvasManager::EUIState;
using EGameState = LocalGameManager::EGameState;
using EGameMode = LocalGameManager::EGameMode;

// Loads the game scene afresh for each row of one table, drives it with clicks, keys and frame
// steps, and checks what the game manager, the statistics, the dealer and the screens hold
// afterwards. Reload clears the counters, points storage at a new folder and starts the scene;
// OnSceneLoaded then hooks the counters to the manager's events. The row's lambda runs last and
// reads the state through `gm`, which is null if the start failed. Rows share the fixture but must
// not rely on one another's runs, because Reload comes before each of them.
class GameManagerFlow : public GameScene {
 protected:
  // Each row loads its own scene (Reload).
  void SetUp() override { World::SetUp(); }
  // Reload leaves storage pointing at the last row's folder, so it is set back here; otherwise
  // later tests in the same process would read and write there.
  void TearDown() override {
    GameScene::TearDown();
    Storage::SetDataFolder(TestDataFolder());
  }
  // The listeners belong to the manager they are added to, while the counts live in the fixture.
  // That is why a row can compare a count taken before a new game or a travel with one taken after
  // it.
  void OnSceneLoaded() override {
    LocalGameManager* g = LocalGameManager::singleton.get();
    ASSERT_NE(g, nullptr);
    g->eventOnNewBoosterPack.Add([this] { ++newPackEvents; });
    g->eventOnInventoryRefill.Add([this] { ++refills; });
    g->eventAddBuilding.Add([this](GameObject* b) {
      ++dealt;
      // An event without a building counts in both `dealt` and `dealtNone`, so the second tells an
      // empty deal from a real one.
      if (!b) ++dealtNone;
    });
  }
  /// A fresh game scene, on the menu or (fromMenu) in play with the starter pack opened.
  /// keepFiles: a restart of the same player (the autosave and statistics stay); otherwise a first start.
  /// beforeStart: what the player's data folder holds before the game starts.
  void Reload(bool fromMenu, bool keepFiles = false, const std::function<void()>& beforeStart = {}) {
    // This also runs for the first row, before this fixture has started any scene, because SetUp
    // only prepares the world.
    GameScene::TearDown();
    // The number lasts for the whole process and grows with each call that does not keep files. A
    // row that calls Reload itself therefore uses up two folders, such as flow-6 and flow-7.
    static int row = 0;
    if (!keepFiles) {
      const std::filesystem::path dir = TestDataFolder() / ("flow-" + std::to_string(++row));
      // The numbering starts again at 1 in every process, so a folder of the same name may hold
      // files from an earlier run. An old autosave there would turn a first start into a continued
      // one.
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      Storage::SetDataFolder(dir);
    }
    // This has to come after the folder is chosen and before SetUp, so that the files it writes
    // land in this row's folder and are there when the game starts.
    if (beforeStart) beforeStart();
    gm = nullptr;  // set again once the scene has started
    // The counts are cleared before the scene starts rather than after it, so a pack event raised
    // once the listeners are hooked during start-up still shows in them.
    newPackEvents = refills = dealt = dealtNone = 0;
    playFromMenu_ = fromMenu;
    keepStoredRun_ = keepFiles;
    GameScene::SetUp();
  }
  /// Clicks the shown button `button` of the screen `screen` (template root names).
  void Click(const std::string& screen, const std::string& button) {
    // A failed ASSERT returns from Click only. The calling row carries on, and its own
    // expectations then fail as well.
    GameObject* root = Find(screen);
    ASSERT_NE(root, nullptr) << screen;
    GameObject* b = FindButton(root->transform(), button);
    ASSERT_NE(b, nullptr) << screen << " / " << button << " is not shown";
    // The click goes to the button's place on the screen instead of calling its handler, so the
    // input path is part of what is tested. The two frames after it let the click take effect.
    ClickAt(ScreenOfUi(b));
    Step(2);
  }
  // Searches depth first and returns the first match. An inactive object hides its whole subtree,
  // and an object with the right name but no Button component is passed over while its children
  // are still searched.
  static GameObject* FindButton(Transform* t, const std::string& name) {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name == name && t->gameObject()->GetComponent<Button>()) return t->gameObject();
    for (Transform* c : t->children())
      if (GameObject* go = FindButton(c, name)) return go;
    return nullptr;
  }
  /// What a run's start leaves in the game manager: score and island 0, the first pack waiting (earned
  /// silently), nothing held; `entry` is the score the island was entered with.
  void ExpectIslandStart(int entry, int island, const char* why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(gm->IScore(), entry);
    EXPECT_EQ(gm->ICurrentActiveIsland(), island);
    EXPECT_EQ(gm->IScoreWhenEnteredThisIsland(), entry);
    EXPECT_EQ(gm->IRequiredScoreForLastPack(), entry);
    // The threshold is rounded down to a multiple of five by integer division: entry 640 with an
    // increment of 23 gives 663 / 5 * 5 = 660. The increment list needs at least two entries, or
    // at(1) throws.
    EXPECT_EQ(gm->IRequiredScoreForNextPack(), (entry + gm->liIGetNewBuildingsAtScore.at(1)) / 5 * 5);
    EXPECT_EQ(gm->IUnlockedBoosterPacks(), 1) << "only the island's first pack";
    ASSERT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 1u) << "older packs are lost";
    EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts[0], RoundToInt(gm->animCurveBuildingsPerPack.Evaluate(0)));
    EXPECT_EQ(InventoryTotal(), 0) << "buildings left behind are lost";
    // The total alone could be 0 with a positive and a negative count cancelling out. With no
    // count above 0 as well, each one must be exactly 0.
    for (const auto& [kind, count] : gm->DicBuildingInventory()) EXPECT_LE(count, 0) << kind->name;
    EXPECT_FALSE(gm->BNextIslandAvailable());
    const IslandManager* islands = IslandManager::singleton.get();
    // Islands past the end of the list use its last goal: with two goals, island 5 reads index 1.
    // The list must not be empty, because size() - 1 is unsigned and would wrap.
    const size_t goal = std::min<size_t>(static_cast<size_t>(island), islands->liIslandsAndGoals.size() - 1);
    EXPECT_EQ(gm->IRequiredScoreForNextIsland(), entry + islands->liIslandsAndGoals[goal].iScoreGoal);
  }
  /// Scores (as arriving coins do) until the island's goal opens travel.
  void ScoreUntilTravelOpens() {
    // Climbs in tens from the present score, so packs are earned on the way and stay waiting. The
    // limit of 100000 ends the loop if travel never opens, and the caller's checks then fail
    // instead of the test hanging.
    for (int s = gm->IScore(); !gm->BNextIslandAvailable() && s < 100000; s += 10) gm->SetIScore(s);
    Step();
  }

  /// One placement of the bar's first kind on the first open spot near the island's middle.
  bool PlaceOne() {
    // Returns false when the first bar slot gives no preview or when none of the 49 spots accepts
    // the building.
    PressKey(KeyCode::Digit1);
    if (!controller->GoBuildingPreview()) return false;
    for (int i = 0; i < 49; ++i) {
      // The spots form a 7 by 7 grid from -3.9 to 3.9 in steps of 1.3. For i = 8 both i % 7 and i
      // / 7 are 1, which gives x = z = -2.6; i = 24 is the centre.
      Tap({-3.9f + 1.3f * static_cast<float>(i % 7), 0.6f, -3.9f + 1.3f * static_cast<float>(i / 7)});
      if (controller->BBuildingPlacable()) {
        ClickBuild();
        return true;
      }
    }
    return false;
  }

  // Negative counts are added as they are, so this is a sum and not the number of buildings the
  // player can place.
  int InventoryTotal() const {
    int total = 0;
    for (const auto& [kind, count] : gm->DicBuildingInventory()) total += count;
    return total;
  }

  int newPackEvents = 0, refills = 0, dealt = 0, dealtNone = 0;
};

// A failed ASSERT inside a row's lambda leaves that lambda only, so the remaining rows still run.
TEST_F(GameManagerFlow, EachRuleThroughTheScreens) {
  struct Row {
    const char* rule;
    bool fromMenu;
    std::function<void()> run;
  };
  const Row rows[] = {
      {"start-up earns the first pack silently, later packs are announced", false,
       [this] {
         EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 1u);
         EXPECT_EQ(gm->iUnlockedBoosterPacks, 1);
         EXPECT_EQ(newPackEvents, 0);
         // Landing exactly on the threshold is enough to earn the pack.
         gm->SetIScore(gm->IRequiredScoreForNextPack());  // as the arriving coins do
         EXPECT_EQ(gm->iUnlockedBoosterPacks, 2);
         EXPECT_EQ(newPackEvents, 1);
       }},
      {"an opened pack is booked in the match statistics", true,
       [this] {
         const Stats& s = StatsManager::statsMatch;
         EXPECT_EQ(s.iBuildingPacksUnlocked, 1);
         ASSERT_EQ(s.liIReceivedBuildings.size(), 1u);
         EXPECT_EQ(s.iReceivedBuildings, s.liIReceivedBuildings[0]);
         EXPECT_EQ(InventoryTotal(), s.iReceivedBuildings) << "every dealt building landed";
       }},
      {"in sandbox an opened pack books nothing", false,
       [this] {
         Click("Menu", "Mode");
         Click("Mode Selection", "Sandbox");  // nothing built yet: the same island, its pack still waiting
         ASSERT_EQ(gm->GameMode(), EGameMode::Sandbox);
         ASSERT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 1u);
         gm->OpenBuildingChoice();  // what the plus button does
         UIBuildingChoice* choice = UIBuildingChoice::singleton.get();
         // The choice opens after a delay, so frames pass until its coroutine handle clears. The
         // limit of 120 keeps a choice that never opens from hanging the test.
         for (int i = 0; i < 120 && choice->crtDelayedActivation; ++i) Step();
         Step(30);
         ChoosePack(0);
         SettleFlights();
         // The zeros below would also hold if no pack had been dealt at all, so the deal is proved
         // first.
         EXPECT_GT(refills, 0) << "the pack was dealt";
         const Stats& s = StatsManager::statsMatch;
         EXPECT_EQ(s.iBuildingPacksUnlocked, 0);
         EXPECT_EQ(s.iReceivedBuildings, 0);
         EXPECT_TRUE(s.liIReceivedBuildings.empty());
       }},
      {"switching to sandbox sets the mode, starts the round, then fills the bar", false,
       [this] {
         const int before = InventoryTotal();
         // These starting values differ from what is expected below, so a listener that never ran
         // cannot pass.
         int roundStarts = 0, heldAtRoundStart = -1;
         EGameMode modeAtRoundStart = EGameMode::Default;
         gm->eventOnRoundStart.Add([&] {
           ++roundStarts;
           heldAtRoundStart = InventoryTotal();
           modeAtRoundStart = gm->GameMode();
         });
         Click("Menu", "Mode");
         Click("Mode Selection", "Sandbox");
         EXPECT_EQ(roundStarts, 1);
         EXPECT_EQ(modeAtRoundStart, EGameMode::Sandbox);
         EXPECT_EQ(heldAtRoundStart, before) << "the refill comes after the round-start hook";
         EXPECT_EQ(gm->GameState(), EGameState::InGame);
         ASSERT_FALSE(gm->sandboxBuldings.empty());
         // Equal sizes together with a count of 1 for each sandbox kind mean that nothing else is
         // left in the inventory.
         EXPECT_EQ(gm->DicBuildingInventory().size(), gm->sandboxBuldings.size());
         for (const auto& kind : gm->sandboxBuldings) {
           // Find is used because IBuildingsInInventory answers 1 in sandbox even for a kind that
           // is not held, which would hide a missing entry.
           const int* n = gm->DicBuildingInventory().Find(kind.get());
           ASSERT_NE(n, nullptr) << kind->name;
           EXPECT_EQ(*n, 1) << kind->name;
         }
         EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::InGamePlaying);
       }},
      {"switching to sandbox after building starts a new sandbox run", true,
       [this] {
         ASSERT_TRUE(PlaceOne());
         SettleCoins();
         // The score has to be above 0 here, or the 0 expected after the switch would prove
         // nothing.
         ASSERT_GT(gm->IScore(), 0);
         Click("HUD Score", "Menu Button");
         Click("Menu", "Mode");
         Click("Mode Selection", "Sandbox");
         EXPECT_EQ(gm->GameMode(), EGameMode::Sandbox);
         EXPECT_TRUE(SaveLoadManager::bInLoadTransition) << "a new game";
         WaitForTransition();
         ASSERT_NE(gm, nullptr);
         Step(2);
         EXPECT_EQ(gm->GameMode(), EGameMode::Sandbox);
         EXPECT_EQ(gm->IScore(), 0);
         EXPECT_EQ(controller->transBuildingParent->childCount(), 0) << "a fresh island";
         EXPECT_TRUE(gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty()) << "no packs in sandbox";
         EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::InGamePlaying);
         for (const auto& kind : gm->sandboxBuldings) EXPECT_EQ(gm->IBuildingsInInventory(kind.get()), 1) << kind->name;
       }},
      {"a start without an autosave keeps the lifetime highscore", false,
       [this] {
         Stats best(true);
         best.iHighscore = 1234;
         best.iTotalIslandsReached = 7;
         // The row loop has already started one scene for this row. This second start gets a new
         // folder of its own, holding only the statistics file written here and no autosave.
         Reload(false, false, [&] {
           ASSERT_TRUE(Storage::WriteFileAtomic(StatsManager::StrSaveFileNameToFullPath("StatsV06"), EncodeStats(best)));
         });
         ASSERT_NE(gm, nullptr);
         EXPECT_EQ(StatsManager::statsGlobal.iHighscore, 1234);
         EXPECT_EQ(StatsManager::statsGlobal.iTotalIslandsReached, 7) << "the empty start-up run adds nothing";
         // The file is read back as well, since a start that wrote an empty record over it could
         // still show the right value in memory.
         auto onDisk = DecodeStats(*Storage::ReadFile(StatsManager::StrSaveFileNameToFullPath("StatsV06")));
         ASSERT_TRUE(onDisk);
         EXPECT_EQ(onDisk->iHighscore, 1234);
         // The menu's highscore line shows it.
         GameObject* line = Find("Highscore");
         ASSERT_TRUE(line && line->activeInHierarchy());
         // The surrounding > and < tie the match to the whole number between two tags, so 12345
         // would not pass.
         EXPECT_NE(line->GetComponent<Text>()->text.find(">1234<"), std::string::npos) << line->GetComponent<Text>()->text;
       }},
      {"after a load the score and the pack bar show their values without a flash", true,
       [this] {
         ASSERT_TRUE(PlaceOne());
         SettleCoins();
         Step(40);
         const int saved = gm->IScore();
         ASSERT_GT(saved, 0);
         auto expectUntinted = [&](int score, const char* when) {
           SCOPED_TRACE(when);
           UiScore* display = UiScore::Singleton();
           UiProgressBar* bar = UiProgressBar::singleton.get();
           ASSERT_TRUE(display && bar);
           // Format builds the text with the default colour, so one comparison covers both the
           // numbers and the missing tint.
           EXPECT_EQ(display->tmpScoreDisplay->text, UiScore::Format(display->colDefault, score, gm->IRequiredScoreForNextPack()));
           EXPECT_EQ(bar->image->color, bar->colDefault);
           EXPECT_FLOAT_EQ(bar->image->fillAmount,
                           UiProgressBar::FValue(score, gm->IRequiredScoreForLastPack(), gm->IRequiredScoreForNextPack()));
         };
         // The player comes back later: the autosave is continued from the menu.
         Reload(false, /*keepFiles=*/true);
         ASSERT_NE(gm, nullptr);
         // The kept folder still holds the autosave from this row's first scene, and the menu
         // offers it as a current run.
         ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::MenuWithCurrent);
         ASSERT_EQ(gm->IScore(), saved);
         Click("Menu", "Continue");
         expectUntinted(saved, "continued");
         // A new game from there takes the score back to 0, again without a flash.
         Click("HUD Score", "Menu Button");
         Click("Menu", "New Game");
         Click("New Game Prompt", "Yes");
         WaitForTransition();
         if (UiCanvasManager::singleton->UIState() == S::InCamTutorial) {
           FinishTutorial();  // the low lifetime best offers the camera tutorial again: skipped
           UiCanvasManager::singleton->ToStartMatch();
         }
         Step(2);
         ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::InGamePlaying);
         expectUntinted(0, "new game");
       }},
      {"starting a round checks for game over, and time stops counting there", false,
       [this] {
         // The starter pack is still unopened, so no building is held. Once the waiting pack is
         // gone too, neither of them can block the game over.
         gm->liIPlusBuildingButtonsIncludingBuildingCounts.clear();  // nothing left to play
         Click("Menu", "Mode");
         Click("Mode Selection", "Normal");  // nothing built yet: StartRound on this island
         // The check takes some frames to decide, so the loop allows up to 20 instead of expecting
         // the state at once.
         for (int i = 0; i < 20 && gm->GameState() != EGameState::GameOver; ++i) Step();
         ASSERT_EQ(gm->GameState(), EGameState::GameOver);
         EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::GameOver);
         const float played = StatsManager::statsMatch.fTotalTimePlayed;
         EXPECT_GT(played, 0.0f) << "the round's frames counted";
         Step(30);
         EXPECT_FLOAT_EQ(StatsManager::statsMatch.fTotalTimePlayed, played);
       }},
      {"a dealt slot without a building raises nothing", true,
       [this] {
         BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
         gm->SetIScore(gm->IRequiredScoreForNextPack());  // a second pack waits
         Step();
         // The dealer has nothing left: no pack to offer and nothing to hand out.
         dealer->liBBPackUnlockableRemaining.clear();
         dealer->liGoUnlockedBuildings.clear();
         dealer->liGoRemaining.clear();
         dealer->liGoGuaranteedNext.clear();
         const int held = InventoryTotal();
         // Read before the pack is opened, because opening takes the entry off the front of the
         // list.
         const int size = gm->liIPlusBuildingButtonsIncludingBuildingCounts.front();
         ASSERT_GT(size, 0);
         // The starter pack has already been dealt and counted, so only the slots of the second
         // pack may remain in these counts.
         refills = dealt = 0;
         OpenPackThroughThePlusButton();  // no offer: the choice closes and the pack is dealt at once
         Step(5);
         EXPECT_EQ(refills, size) << "each slot was tried";
         EXPECT_EQ(dealt, 0);
         EXPECT_EQ(dealtNone, 0);
         // A button still counted as in flight would hold back every later game over check, so an
         // empty slot must not leave one behind.
         EXPECT_EQ(feedback->IButtonsInTransition(), 0);
         EXPECT_EQ(InventoryTotal(), held);
       }},
      {"travel resets the dealer", true,
       [this] {
         BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
         ASSERT_FALSE(dealer->liGoUnlockedBuildings.empty()) << "the starter pack unlocked kinds";
         for (int s = gm->IScore(); !gm->BNextIslandAvailable() && s < 100000; s += 10) gm->SetIScore(s);
         const int old = gm->IScore();
         Step();
         Click("HUD Island Button", "New Island");
         ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::InGameNewIslandPrompt);
         Click("New Island Prompt", "Yes");
         // `dealer` was taken from the present scene, so the checks follow the click directly and
         // do not wait for the transition, which may replace it.
         EXPECT_EQ(gm->ICurrentActiveIsland(), 1);
         // Travel adds 200 and rounds up to the next ten: 437 gives 646 / 10 * 10 = 640, and 440
         // gives 649 / 10 * 10 = 640.
         EXPECT_EQ(gm->IScore(), (old + 200 + 9) / 10 * 10);
         EXPECT_TRUE(dealer->liGoUnlockedBuildings.empty());
         EXPECT_TRUE(dealer->liGoRemaining.empty());
         EXPECT_TRUE(dealer->inventoryReceivedBuildings.liT.empty());
         EXPECT_EQ(dealer->liBBPackUnlockableRemaining.size(), dealer->liBBPacksAll.size() + 3);
       }},
      {"a new game starts over: score, inventory, packs and statistics", true,
       [this] {
         ASSERT_GT(InventoryTotal(), 0);
         gm->SetIScore(gm->IRequiredScoreForNextPack());  // one more pack waiting, unopened
         Step();
         // The starter pack was opened on the way in, so the single entry here is the newly earned
         // pack.
         ASSERT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 1u);
         // Only Reload clears the counter, so it keeps its value through the new game and an
         // unwanted event for the first pack would raise it.
         const int announced = newPackEvents;
         Click("HUD Score", "Menu Button");
         Click("Menu", "New Game");
         Click("New Game Prompt", "Yes");
         EXPECT_TRUE(SaveLoadManager::bInLoadTransition);
         WaitForTransition();
         ASSERT_NE(gm, nullptr);
         ExpectIslandStart(0, 0, "after the new game");
         EXPECT_EQ(newPackEvents, announced) << "the new run's first pack is silent";
         EXPECT_EQ(gm->GameMode(), EGameMode::Default);
         EXPECT_EQ(gm->iGameVersionCurrentlyPlayingOn, LocalGameManager::iGameVersionInstalled);
         const Stats& s = StatsManager::statsMatch;
         EXPECT_EQ(s.iReceivedBuildings, 0) << "a fresh match record";
         EXPECT_EQ(s.iBuildingPacksUnlocked, 0);
         // The single 0 is the threshold of the silent first pack, which is booked like any other.
         EXPECT_EQ(s.liIRequiredScoreForPack, std::vector<int>({0}));
         EXPECT_EQ(StatsManager::statsGlobal.iReceivedBuildings, 0) << "nothing was built: the old run scored 0";
         EXPECT_EQ(StatsManager::statsGlobal.iTotalIslandsReached, 1) << "the abandoned run was merged";
       }},
      {"a travel keeps the score and the statistics and starts the island afresh", true,
       [this] {
         ScoreUntilTravelOpens();
         // The travel button has unlocked and plays its unlocked loop.
         auto travels = FindObjectsOfType<UiNewIslandManager>();
         ASSERT_EQ(travels.size(), 1u);
         ASSERT_TRUE(travels[0]->visualParentAnimator);
         Step(40);
         EXPECT_TRUE(travels[0]->unlocked);
         EXPECT_TRUE(travels[0]->visualParentAnimator->GetCurrentAnimatorStateInfo(0).IsName("Unlocked"));
         ASSERT_GT(InventoryTotal(), 0) << "buildings still held";
         ASSERT_FALSE(gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty()) << "packs still waiting";
         const int old = gm->IScore();
         const int announced = newPackEvents;
         Click("HUD Island Button", "New Island");
         Click("New Island Prompt", "Yes");
         EXPECT_TRUE(SaveLoadManager::bInLoadTransition);
         WaitForTransition();
         ASSERT_NE(gm, nullptr);
         const int entry = (old + 200 + 9) / 10 * 10;
         ExpectIslandStart(entry, 1, "after the travel");
         EXPECT_EQ(newPackEvents, announced) << "the island's first pack is silent";
         const Stats& s = StatsManager::statsMatch;
         EXPECT_EQ(s.iBuildingPacksUnlocked, 1) << "the run's record goes on";
         ASSERT_FALSE(s.liIPlacedBuildings.empty());
         // A travel is booked as an entry of -1 among the placed buildings. The points it gave
         // stand at the same end of liIScorePerBuilding, which keeps the two lists in step.
         EXPECT_EQ(s.liIPlacedBuildings.back(), -1);
         EXPECT_EQ(s.liIScorePerBuilding.back(), entry - old);
         EXPECT_EQ(s.iTotalIslandsReached, 2);
         // And the next pack on the new island is announced again.
         gm->SetIScore(gm->IRequiredScoreForNextPack());
         EXPECT_EQ(newPackEvents, announced + 1);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    Reload(r.fromMenu);
    // Without a manager the lambda would dereference null, so the row is reported as failed and
    // the next one gets its own start.
    if (!gm) {
      ADD_FAILURE() << "the scene did not start";
      continue;
    }
    r.run();
  }
}

}  // namespace
}  // namespace pel::test
