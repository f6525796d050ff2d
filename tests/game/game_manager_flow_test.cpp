// The game manager's rules as the player meets them: the game scene driven through its screens.
#include <gtest/gtest.h>

#include <functional>

#include "game/buildorder_brain_b.h"
#include "game/stats_manager.h"
#include "platform/ui/button.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

using S = UiCanvasManager::EUIState;
using EGameState = LocalGameManager::EGameState;
using EGameMode = LocalGameManager::EGameMode;

class GameManagerFlow : public GameScene {
 protected:
  void OnSceneLoaded() override {
    LocalGameManager* g = LocalGameManager::singleton.get();
    ASSERT_NE(g, nullptr);
    g->eventOnNewBoosterPack.Add([this] { ++newPackEvents; });
    g->eventOnInventoryRefill.Add([this] { ++refills; });
    g->eventAddBuilding.Add([this](GameObject* b) {
      ++dealt;
      if (!b) ++dealtNone;
    });
  }
  /// A fresh game scene, on the menu or (fromMenu) in play with the starter pack opened.
  void Reload(bool fromMenu) {
    GameScene::TearDown();
    newPackEvents = refills = dealt = dealtNone = 0;
    playFromMenu_ = fromMenu;
    GameScene::SetUp();
  }
  /// Clicks the shown button `button` of the screen `screen` (template root names).
  void Click(const std::string& screen, const std::string& button) {
    GameObject* root = Find(screen);
    ASSERT_NE(root, nullptr) << screen;
    GameObject* b = FindButton(root->transform(), button);
    ASSERT_NE(b, nullptr) << screen << " / " << button << " is not shown";
    ClickAt(ScreenOfUi(b));
    Step(2);
  }
  static GameObject* FindButton(Transform* t, const std::string& name) {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name == name && t->gameObject()->GetComponent<Button>()) return t->gameObject();
    for (Transform* c : t->children())
      if (GameObject* go = FindButton(c, name)) return go;
    return nullptr;
  }
  int InventoryTotal() const {
    int total = 0;
    for (const auto& [kind, count] : gm->DicBuildingInventory()) total += count;
    return total;
  }

  int newPackEvents = 0, refills = 0, dealt = 0, dealtNone = 0;
};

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
         for (int i = 0; i < 120 && choice->crtDelayedActivation; ++i) Step();
         Step(30);
         ChoosePack(0);
         SettleFlights();
         EXPECT_GT(refills, 0) << "the pack was dealt";
         const Stats& s = StatsManager::statsMatch;
         EXPECT_EQ(s.iBuildingPacksUnlocked, 0);
         EXPECT_EQ(s.iReceivedBuildings, 0);
         EXPECT_TRUE(s.liIReceivedBuildings.empty());
       }},
      {"switching to sandbox sets the mode, starts the round, then fills the bar", false,
       [this] {
         const int before = InventoryTotal();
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
         EXPECT_EQ(gm->DicBuildingInventory().size(), gm->sandboxBuldings.size());
         for (const auto& kind : gm->sandboxBuldings) {
           const int* n = gm->DicBuildingInventory().Find(kind.get());
           ASSERT_NE(n, nullptr) << kind->name;
           EXPECT_EQ(*n, 1) << kind->name;
         }
         EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::InGamePlaying);
       }},
      {"starting a round checks for game over, and time stops counting there", false,
       [this] {
         gm->liIPlusBuildingButtonsIncludingBuildingCounts.clear();  // nothing left to play
         Click("Menu", "Mode");
         Click("Mode Selection", "Normal");  // nothing built yet: StartRound on this island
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
         const int size = gm->liIPlusBuildingButtonsIncludingBuildingCounts.front();
         ASSERT_GT(size, 0);
         refills = dealt = 0;
         OpenPackThroughThePlusButton();  // no offer: the choice closes and the pack is dealt at once
         Step(5);
         EXPECT_EQ(refills, size) << "each slot was tried";
         EXPECT_EQ(dealt, 0);
         EXPECT_EQ(dealtNone, 0);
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
         EXPECT_EQ(gm->ICurrentActiveIsland(), 1);
         EXPECT_EQ(gm->IScore(), (old + 200 + 9) / 10 * 10);
         EXPECT_TRUE(dealer->liGoUnlockedBuildings.empty());
         EXPECT_TRUE(dealer->liGoRemaining.empty());
         EXPECT_TRUE(dealer->inventoryReceivedBuildings.liT.empty());
         EXPECT_EQ(dealer->liBBPackUnlockableRemaining.size(), dealer->liBBPacksAll.size() + 3);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    Reload(r.fromMenu);
    ASSERT_FALSE(HasFatalFailure());
    r.run();
  }
}

}  // namespace
}  // namespace pel::test
