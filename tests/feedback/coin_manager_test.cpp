// Coins on the game scene: placements made through injected input credit their score one coin at a
// time through the score setter, negative scores leave as coins, and the balance is what is still owed.
#include "support/game_scene.h"

namespace pel::test {
namespace {

// Placements go through Select, Tap and ClickBuild, and the tests then step frames and compare the
// score with what the coin manager still owes. Score plus transition balance has to equal the
// final total from the click until the last coin lands, whether the points rise or fall. Place
// chains the three input steps and hands back the score that was promised. SettleCoins comes
// before a baseline score is read, as coins still owed would otherwise shift it during the
// measurement.
const Vector3 kHouseSpot{-1.5f, 0.6f, 0.0f};
const Vector3 kMansionSpot{1.5f, 0.6f, 0.0f};
// The same distance, about 2.12 units, from the house and from the mansion, which stand 3 units
// apart.
const Vector3 kFountainSpot{0.0f, 0.6f, -1.5f};

class CoinTest : public GameScene {
 protected:
  void Select(const std::string& kind) {
    UiBuildingButton* button = ButtonOf(kind);
    ASSERT_NE(button, nullptr) << kind;
    // A button that is already selected is not clicked again, so a test may call Select and Tap
    // first and still go through Place afterwards.
    if (controller->GoSelectedButton() != button) ClickAt(ScreenOfUi(button->gameObject()));
    ASSERT_EQ(controller->GoSelectedButton(), button);
  }
  // Takes the template's file name, while Select and Place take the name on the button: "mansion"
  // here, "Mansion" there.
  void Give(const std::string& kind, int n) {
    auto t = AssetDatabase::Main().LoadTemplate("prefabs/buildings/" + kind);
    ASSERT_TRUE(t) << t.error();
    gm->AddBuildingToInventory(t.value(), n);
    Step(2);  // the new button starts and shows
  }
  /// Selects, taps and asks to build; returns the previewed score.
  int Place(const std::string& kind, const Vector3& spot) {
    Select(kind);
    Tap(spot);
    // An EXPECT, because gtest's fatal assertions can't be used in a function that returns a
    // value.
    EXPECT_TRUE(controller->BBuildingPlacable()) << kind;
    const int preview = controller->IScorePreview();
    ClickBuild();
    return preview;
  }
  /// A house and a mansion, settled, around the fountain's spot.
  void Neighbours() {
    Place("House", kHouseSpot);
    Give("mansion", 1);
    Place("Mansion", kMansionSpot);
    SettleCoins();
  }
};

TEST_F(CoinTest, APlacementPreviewedAtSevenCreditsSevenPointsOneCoinAtATime) {
  Neighbours();
  const int before = gm->IScore();
  ASSERT_EQ(before, 9) << "house 2, mansion 6 + 1 for the house";
  const int threshold = gm->IScoreToNextPack();
  // The two bounds put the threshold between 10 and 16, so the fountain's own coins must cross it.
  ASSERT_GT(threshold, before);
  ASSERT_LE(threshold, before + 7) << "the placement crosses the next pack threshold";
  Select("Fountain");
  Tap(kFountainSpot);
  ASSERT_EQ(controller->IScorePreview(), 7) << "fountain 4, +1 house, +2 mansion";
  ASSERT_EQ(controller->LiScoreContributorsPreview().size(), 2u);

  int gathers = 0;
  bool stepOfOne = true;
  int last = before;
  CoinManager::eventOnCoinGather.Add([&] {
    ++gathers;
    // Compared with the previous coin's score: 10 follows 9, then 11, up to 16. One skipped or
    // doubled point clears the flag for good.
    stepOfOne &= gm->IScore() == last + 1;
    last = gm->IScore();
  });
  int packAt = -1, balanceAtPack = 0;
  gm->eventOnNewBoosterPack.Add([&] {
    packAt = gm->IScore();
    // Read while the pack event runs. With a threshold of 15 the expected balance is 16 - 15 = 1,
    // so the coin must have left the balance before the score setter fires the event.
    balanceAtPack = coins->IGetCoinTransitionBalance();
  });
  ClickBuild();
  EXPECT_EQ(coins->IGetCoinTransitionBalance() + gm->IScore(), before + 7) << "booked at once";
  bool invariant = true, coinsIntoBuilding = false;
  // Waits for the debt and the bar animation both; the cap turns a stuck coin into failed checks
  // instead of an endless loop.
  for (int i = 0; i < 400 && (coins->IGetCoinTransitionBalance() != 0 || coins->BCoinBarFeedbackRunning()); ++i) {
    Step();
    invariant &= coins->IGetCoinTransitionBalance() + gm->IScore() == before + 7;
    coinsIntoBuilding |= !coins->liGoCurrentCointPrefabs.empty() && gm->IScore() == before;
  }
  EXPECT_EQ(gm->IScore(), before + 7);
  EXPECT_EQ(gathers, 7);
  EXPECT_TRUE(stepOfOne) << "one point per coin";
  EXPECT_TRUE(invariant) << "the balance is the score still to come";
  EXPECT_TRUE(coinsIntoBuilding) << "the neighbours' coins fly before any point arrives";
  EXPECT_EQ(packAt, threshold) << "the threshold fires on the way, through the score setter";
  EXPECT_EQ(balanceAtPack, before + 7 - threshold);
  SettleCoins();
  EXPECT_TRUE(coins->liGoCurrentCointPrefabs.empty());
  EXPECT_LT(Time::time, 60.0f);
}

TEST_F(CoinTest, ANegativeBuildingTakesItsPointsAsItsCoinsLeaveTheBar) {
  // One to stand as the rival, one to be placed beside it.
  Give("lumberjack", 2);
  const Vector3 first{-1.0f, 0.6f, -2.0f};
  EXPECT_EQ(Place("Lumberjack", first), 0);
  SettleCoins();
  const int before = gm->IScore();
  Select("Lumberjack");
  Tap(first + Vector3(1.6f, 0, 0));
  ASSERT_EQ(controller->IScorePreview(), -3) << "a rival lumberjack in range";
  std::vector<int> balances;
  int spends = 0;
  CoinManager::eventOnCoinSpend.Add([&] {
    ++spends;
    balances.push_back(coins->IGetCoinTransitionBalance());
    EXPECT_EQ(gm->IScore() + coins->IGetCoinTransitionBalance(), before - 3);
  });
  ClickBuild();
  SettleCoins();
  EXPECT_EQ(gm->IScore(), before - 3);
  EXPECT_EQ(spends, 3);
  // Starting from -3, each spent coin moves the balance up by one and the score down by one, so
  // their sum stays put.
  EXPECT_EQ(balances, (std::vector<int>{-2, -1, 0}));
  EXPECT_EQ(coins->iCoinsInNegativeBarTransition, 0);
}

TEST_F(CoinTest, TwoPlacementsInFlightOweTheSumAndAnInstantFinishCreditsTheRestAtOnce) {
  Place("House", kHouseSpot);
  const int second = Place("House", kHouseSpot + Vector3(1.5f, 0, 0));
  EXPECT_EQ(second, 3) << "the first house counts";
  EXPECT_EQ(gm->IScore() + coins->IGetCoinTransitionBalance(), 2 + 3);
  EXPECT_GT(coins->IGetCoinTransitionBalance(), 2) << "both still owe";
  Step(20);
  ASSERT_GT(coins->IGetCoinTransitionBalance(), 0);
  ASSERT_FALSE(coins->liGoCurrentCointPrefabs.empty());
  // Copied first, so the coins can still be checked whatever the finish does to the manager's own
  // list.
  const std::vector<Ref<GameObject>> flying = coins->liGoCurrentCointPrefabs;
  coins->InstantlyFinishOffAllCoinTransitions();
  EXPECT_EQ(gm->IScore(), 5) << "in the same frame";
  EXPECT_EQ(coins->IGetCoinTransitionBalance(), 0);
  EXPECT_FALSE(coins->BCoinBarFeedbackRunning());
  Step();
  for (const Ref<GameObject>& coin : flying) EXPECT_FALSE(coin) << "every coin is gone";
  Step(120);
  EXPECT_EQ(gm->IScore(), 5) << "no stopped flight credits later";
}

TEST_F(CoinTest, ABuildingGoneBeforeAllItsCoinsLeftStillCreditsItsWholeScore) {
  Neighbours();
  const int before = gm->IScore();
  Select("Fountain");
  Tap(kFountainSpot);
  // The previewed object itself becomes the placed building, so this pointer is what gets
  // destroyed below.
  GameObject* fountain = controller->GoBuildingPreview();
  ASSERT_EQ(Place("Fountain", kFountainSpot), 7);
  // Stops at the first bar coin, while the building still has others to send.
  for (int i = 0; i < 200 && coins->iCoinsInPositiveBarTransition == 0; ++i) Step();
  ASSERT_TRUE(coins->BCoinBarFeedbackRunning()) << "still spawning bar coins";
  Destroy(fountain);
  SettleCoins();
  EXPECT_EQ(gm->IScore(), before + 7);
  EXPECT_EQ(coins->IGetCoinTransitionBalance(), 0) << "nothing left owing, so the run can end";
}

TEST_F(CoinTest, TheDelayedGameOverCheckWaitsUntilEveryCoinHasArrived) {
  // Keep one house and nothing else: placing it ends the run once its coins are in.
  gm->SubstractBuildingFromInventory(ButtonOf("House")->goResourceBuilding.get(), 2);
  gm->SubstractBuildingFromInventory(ButtonOf("Fountain")->goResourceBuilding.get(), 2);
  Step(2);  // the bar drops the empty kind
  Place("House", kHouseSpot);
  int lastOwed = -1, frames = 0;
  bool overWhileOwed = false;
  for (; frames < 400 && gm->GameState() != LocalGameManager::EGameState::GameOver; ++frames) {
    Step();
    const bool owed = coins->IGetCoinTransitionBalance() != 0 || coins->BCoinBarFeedbackRunning();
    if (owed) lastOwed = frames;
    // Sampled after the same step as the debt, so a run that ends in a frame with coins still owed
    // is caught here.
    overWhileOwed |= owed && gm->GameState() == LocalGameManager::EGameState::GameOver;
  }
  EXPECT_FALSE(overWhileOwed);
  EXPECT_GT(lastOwed, 10) << "coins were in flight for a while";
  EXPECT_GT(frames, lastOwed) << "the run ended only after the last coin";
  EXPECT_EQ(gm->GameState(), LocalGameManager::EGameState::GameOver);
  EXPECT_EQ(gm->IScore(), 2);
}

}  // namespace
}  // namespace pel::test
