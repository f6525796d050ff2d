// The pack choice and the building bar on the game scene: offers from the dealer's stored state,
// choosing through the plus button, the zero-state mend, counts, badges, score previews and the row fit.
#include "game/bb_pack.h"
#include "game/buildorder_brain_b.h"
#include "placement/ui_building_choice_button.h"
#include "placement/ui_preview_bar.h"
#include "placement/ui_score_change_preview.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

using Names = std::vector<std::string>;

class PackChoiceTest : public GameScene {
 protected:
  BuildorderBrainB* Dealer() const { return BuildorderBrainB::singleton.get(); }
  UIBuildingChoice* Choice() const { return UIBuildingChoice::singleton.get(); }
  UIPlusBuildingsButton* Plus() const { return UIPlusBuildingsButton::singleton.get(); }
  /// The labels of the offered buttons, in order.
  Names Shown() const {
    // Reads what the player sees, the text on the buttons, so it can be compared with the names
    // that NamesOf takes from the pack data.
    Names n;
    for (const auto& go : Choice()->liCurrentButtons) n.push_back(go->GetComponentInChildren<Text>(true)->text);
    return n;
  }
  static Names NamesOf(const UIBuildingChoice::PackList& packs) {
    Names n;
    for (const auto& p : packs) n.push_back(p->StrPackName());
    return n;
  }
  /// Earns one more pack the way coins do.
  void EarnPack() {
    // Sets the score exactly to the coming threshold, and the step lets the game react to it. The
    // threshold is read anew on every call, so two calls in a row leave two packs pending.
    gm->SetIScore(gm->IRequiredScoreForNextPack());
    Step();
  }
};

TEST_F(PackChoiceTest, AKnownStoredStateGivesTheSameOfferTwiceAndChoosingDealsThePackIntoTheBar) {
  EarnPack();
  ASSERT_TRUE(Plus()->gameObject()->activeInHierarchy());
  const Random::State stored{424242, -17, 5, 99};
  // The state must be written before the screen opens, because the offer is drawn from it at that
  // moment. It is not zero, as a zero state would draw from the engine's sequence instead.
  Dealer()->randomStateForNextChoice = stored;
  OpenPackThroughThePlusButton();
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePicking);
  const Names first = Shown();
  ASSERT_EQ(first.size(), 2u);
  // The buttons, the live selection and the list meant for saving must name the same packs in the
  // same order, or a hot key or a reload would give another pack than the one shown.
  EXPECT_EQ(first, NamesOf(Choice()->liBuildingPackSelection));
  EXPECT_EQ(first, NamesOf(Choice()->LiBBPacksSave()));

  // As after a reload: the same stored state, opened again, shows the same packs.
  Dealer()->randomStateForNextChoice = stored;
  // Moving the engine's generator elsewhere makes the check below meaningful: an equal offer must
  // now come from the stored state and not from a sequence that happened to match.
  Random::InitState(777);  // whatever the engine's sequence holds meanwhile
  OpenPackThroughThePlusButton();
  EXPECT_EQ(Shown(), first);

  // The pack is held by its own shared pointer because choosing empties the selection, and its
  // buildings are still needed for the checks after that.
  const std::shared_ptr<BBPack> chosen = Choice()->liBuildingPackSelection[1];
  const int pending = static_cast<int>(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size());
  // The front entry tells how many buildings the pack deals. It has to be read before the choice,
  // which removes one entry from the list.
  const int deals = gm->liIPlusBuildingButtonsIncludingBuildingCounts.front();
  int dealt = 0;
  gm->eventAddBuilding.Add([&](GameObject*) { ++dealt; });
  ChoosePack(1);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
  EXPECT_TRUE(Choice()->liBuildingPackSelection.empty());
  EXPECT_NE(Dealer()->randomStateForNextChoice, Random::State{}) << "the next offer's state is stored at the choice";
  EXPECT_EQ(static_cast<int>(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size()), pending - 1);
  EXPECT_EQ(dealt, deals);
  for (const auto& kind : chosen->liGoBuildings) {
    const auto& unlocked = Dealer()->liGoUnlockedBuildings;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), kind), unlocked.end()) << kind->name;
  }
  // Unlocking is checked straight after the choice, but buttons and inventory only once the
  // flights have ended, since a dealt building counts when it lands.
  SettleFlights();
  for (const auto& kind : chosen->liGoBuildings) {
    UiBuildingButton* button = ButtonOf(kind->name);
    ASSERT_NE(button, nullptr) << kind->name << " got its button";
    EXPECT_GT(gm->IBuildingsInInventory(kind.get()), 0) << kind->name << ": the pack's own buildings come first";
    EXPECT_TRUE(button->gameObject()->activeSelf());
  }
}

TEST_F(PackChoiceTest, AfterAChoiceTheNextOffersStillDifferAndNothingLeftDealsWithoutAChoice) {
  // A choice stores the engine's state for the next offer; a zero state (as a fresh record holds)
  // draws from the engine's sequence, so different engine states give different offers.
  ASSERT_NE(Dealer()->randomStateForNextChoice, Random::State{});
  // A set keeps equal offers once, so its size is the number of different offers among the eight
  // seeds. Two are enough, as some seeds may well draw the same packs.
  std::set<Names> offers;
  for (int32_t seed = 1; seed <= 8; ++seed) {
    // The state is cleared in every round so that the seed is the one thing that varies.
    Dealer()->randomStateForNextChoice = {};
    Random::InitState(seed);
    offers.insert(NamesOf(Dealer()->LiBBPacksGetUnlockable(2)));
  }
  EXPECT_GT(offers.size(), 1u) << "a cleared state does not pin the offer";

  // Two successive choices through the screen.
  Names seen[2];
  for (int round = 0; round < 2; ++round) {
    EarnPack();
    OpenPackThroughThePlusButton();
    seen[round] = Shown();
    ASSERT_FALSE(seen[round].empty());
    ChoosePack(0);
    EXPECT_NE(Dealer()->randomStateForNextChoice, Random::State{});
    SettleFlights();
  }
  EXPECT_NE(seen[0], seen[1]) << "a chosen pack is not offered again";

  // Nothing left to offer: the pack is consumed and dealt without a screen.
  Dealer()->liBBPackUnlockableRemaining.clear();
  EarnPack();
  const size_t pending = gm->liIPlusBuildingButtonsIncludingBuildingCounts.size();
  int dealt = 0;
  // Subscribed after the two rounds above, so their buildings are not counted and any dealing seen
  // here belongs to this last pack.
  gm->eventAddBuilding.Add([&](GameObject*) { ++dealt; });
  ClickAt(ScreenOfUi(Plus()->gameObject()));
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
  EXPECT_FALSE(Choice()->crtDelayedActivation) << "no buttons pop in";
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), pending - 1);
  EXPECT_GT(dealt, 0);
}

// Follows the pending count through 0, 1, 2, 1 and 0: the button is hidden at 0, shown without a
// badge at 1, and shown with the badge "2" at 2.
TEST_F(PackChoiceTest, ThePlusBadgeCountsPendingPacks) {
  ASSERT_TRUE(gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty());
  EXPECT_FALSE(Plus()->gameObject()->activeSelf()) << "hidden with nothing pending";
  EarnPack();
  EXPECT_TRUE(Plus()->gameObject()->activeSelf());
  EXPECT_FALSE(Plus()->goAmountBackground->activeSelf()) << "one pack: no badge";
  EarnPack();
  EXPECT_TRUE(Plus()->goAmountBackground->activeSelf());
  EXPECT_EQ(Plus()->textAmount->text, "2");
  OpenPackThroughThePlusButton();
  ChoosePack(0);
  EXPECT_TRUE(Plus()->gameObject()->activeSelf());
  EXPECT_FALSE(Plus()->goAmountBackground->activeSelf());
  SettleFlights();
  OpenPackThroughThePlusButton();
  ChoosePack(0);
  EXPECT_FALSE(Plus()->gameObject()->activeSelf()) << "gone once the last is opened";
}

TEST_F(PackChoiceTest, CountsFollowTheInventoryAsBuildingsArePlacedAndDealt) {
  UiBuildingButton* house = ButtonOf("House");
  ASSERT_NE(house, nullptr);
  GameObject* kind = house->goResourceBuilding.get();
  // Steps one frame before reading, so that the button has caught up with the inventory, and
  // returns count, button shown, badge shown and badge text as one value to compare.
  auto look = [&] {
    Step();
    const int n = gm->IBuildingsInInventory(kind);
    return std::make_tuple(n, house->gameObject()->activeSelf(), house->goCountBadge->activeSelf(), house->txtCount->text);
  };
  // Taking away the held amount less three leaves three, whatever the scene started with.
  gm->SubstractBuildingFromInventory(kind, gm->IBuildingsInInventory(kind) - 3);
  EXPECT_EQ(look(), std::make_tuple(3, true, true, std::string("3")));
  const Vector3 spots[] = {{-1.5f, 0.6f, 0.0f}, {1.5f, 0.6f, 0.0f}, {0.0f, 0.6f, -1.5f}};
  // Count, button shown and badge shown after each placement. The badge goes at one, while the
  // button stays until none is left.
  const std::tuple<int, bool, bool> after[] = {{2, true, true}, {1, true, false}, {0, false, false}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The house stays selected after a placement while more are held, so the button is clicked
    // only when something else or nothing is selected.
    if (controller->GoSelectedButton() != house) ClickAt(ScreenOfUi(house->gameObject()));
    Tap(spots[i]);
    ASSERT_TRUE(controller->BBuildingPlacable());
    ClickBuild();
    SettleCoins();
    const auto [n, shown, badge, text] = look();
    EXPECT_EQ(std::make_tuple(n, shown, badge), after[i]);
    if (badge) {
      EXPECT_EQ(text, std::to_string(n));
    }
  }
  // A dealt house brings the button back when it lands.
  gm->eventAddBuilding.Invoke(kind);
  SettleFlights();
  // The label's own text is passed as the expected one, which leaves it out of the comparison: at
  // a count of one the badge is hidden and its text does not matter.
  EXPECT_EQ(look(), std::make_tuple(1, true, false, house->txtCount->text));
  EXPECT_TRUE(house->goImageParent->activeSelf());
}

TEST_F(PackChoiceTest, ThePreviewShowsTheComingScoreAndWhereThePackBarWouldGo) {
  UiScoreChangePreview* change = FindObjectsOfType<UiScoreChangePreview>().front();
  UIPreviewBar* bar = FindObjectsOfType<UIPreviewBar>().front();
  ASSERT_TRUE(change && bar);
  Step();
  EXPECT_EQ(change->text->text, "");
  EXPECT_FLOAT_EQ(bar->imgTarget->fillAmount, 0);

  PressKey(KeyCode::Digit1);
  Tap({-1.5f, 0.6f, 0.0f});
  ASSERT_NE(controller->GoBuildingPreview(), nullptr);
  const int preview = controller->IScorePreview();
  ASSERT_GT(preview, 0);
  EXPECT_EQ(change->text->text, "+" + std::to_string(preview));
  EXPECT_EQ(change->text->color, change->colPositive);
  // The bar's fill moves towards its target over several frames, so it is given time to arrive
  // before it is compared with FTarget.
  Step(30);
  EXPECT_NEAR(bar->imgTarget->fillAmount,
              UIPreviewBar::FTarget(gm->IScore(), preview, gm->IRequiredScoreForLastPack(), gm->IRequiredScoreForNextPack()),
              1e-4f);
  EXPECT_GT(bar->imgTarget->fillAmount, 0);

  PressKey(KeyCode::Digit1);  // drops the selection
  Step(30);
  EXPECT_EQ(change->text->text, "");
  EXPECT_FLOAT_EQ(bar->imgTarget->fillAmount, 0);
}

TEST_F(PackChoiceTest, HoveringGrowsAFaceOrACardAndLeavingAlwaysEndsAtRest) {
  UiBuildingButton* house = ButtonOf("House");
  ASSERT_NE(house, nullptr);
  Transform* face = house->goImageParent->transform();
  InputInjector::MoveMouse(ScreenOfUi(house->gameObject()));
  Step(30);
  EXPECT_NEAR(face->localScale().x, house->fScaleFactorOnHover, 1e-4f);
  // In and straight out again: the growth finishes, then the face shrinks back exactly.
  InputInjector::MoveMouse({5, 400});
  Step(30);
  EXPECT_FLOAT_EQ(face->localScale().x, house->fScaleDefault);
  InputInjector::MoveMouse(ScreenOfUi(house->gameObject()));
  Step();
  InputInjector::MoveMouse({5, 400});
  Step();
  // The pointer was on the button for one frame only, so the growth is still under way here. The
  // face must nevertheless end exactly at its resting scale below, not at some size in between.
  EXPECT_TRUE(house->crCurrentFadeInAnimation) << "the growth runs on after the pointer left";
  Step(30);
  EXPECT_FLOAT_EQ(face->localScale().x, house->fScaleDefault);

  EarnPack();
  OpenPackThroughThePlusButton();
  GameObject* card = Choice()->liCurrentButtons.front().get();
  const auto* button = card->GetComponent<UIBuildingChoiceButton>();
  InputInjector::MoveMouse(ScreenOfUi(card));
  Step(30);
  EXPECT_NEAR(card->transform()->localScale().x, button->fScaleFactorOnHover, 1e-4f);
  InputInjector::MoveMouse({5, 700});
  Step(30);
  EXPECT_FLOAT_EQ(card->transform()->localScale().x, button->fScaleDefault);
}

TEST_F(PackChoiceTest, TheHotKeyOfAPositionChoosesThatPack) {
  EarnPack();
  OpenPackThroughThePlusButton();
  ASSERT_EQ(Choice()->liCurrentButtons.size(), 2u);
  // Kept before the key press, because the choice clears the selection this pack comes from.
  const std::shared_ptr<BBPack> second = Choice()->liBuildingPackSelection[1];
  PressKey(KeyCode::Digit2);
  EXPECT_TRUE(Choice()->liBuildingPackSelection.empty()) << "the key of the second position chose";
  const auto& unlocked = Dealer()->liGoUnlockedBuildings;
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), second->liGoBuildings.front()), unlocked.end());
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
}

TEST_F(PackChoiceTest, AHotKeyInTheButtonsFirstTenthOfASecondChoosesNothing) {
  EarnPack();
  // The old offer's first button is remembered so that the loop below can tell new buttons from
  // those still left in the list.
  const Ref<GameObject> earlier = Choice()->liCurrentButtons.front();  // the starter offer's
  gm->OpenBuildingChoice();
  // Steps one frame at a time and stops as soon as the new pair exists, so the key press falls
  // very early in the buttons' life. The limit of 60 ends the wait if they never come.
  for (int i = 0; i < 60 && (Choice()->liCurrentButtons.size() < 2 || Choice()->liCurrentButtons.front() == earlier); ++i) Step();
  ASSERT_EQ(Choice()->liCurrentButtons.size(), 2u);
  ASSERT_NE(Choice()->liCurrentButtons.front(), earlier);
  PressKey(KeyCode::Digit1);  // two frames into the buttons' life
  EXPECT_FALSE(Choice()->liBuildingPackSelection.empty());
  // These frames take the buttons past the time in which they ignore keys, so the same key now
  // chooses.
  Step(6);
  PressKey(KeyCode::Digit1);
  EXPECT_TRUE(Choice()->liBuildingPackSelection.empty());
}

TEST(ScorePreviewFormat, SignsAndThePackBarTarget) {
  EXPECT_EQ(UiScoreChangePreview::Format(0), "0");
  EXPECT_EQ(UiScoreChangePreview::Format(-4), "-4");
  EXPECT_EQ(UiScoreChangePreview::Format(12), "+12");
  // The target is the coming score's place between the last and the next threshold: (35 + 9 - 20)
  // / (50 - 20) = 0.8. The next two cases give 34 / 30 and -6 / 30, which are held to 1 and 0.
  EXPECT_FLOAT_EQ(UIPreviewBar::FTarget(35, 9, 20, 50), 0.8f);
  EXPECT_FLOAT_EQ(UIPreviewBar::FTarget(45, 9, 20, 50), 1.0f) << "clamped";
  EXPECT_FLOAT_EQ(UIPreviewBar::FTarget(20, -6, 20, 50), 0.0f) << "clamped";
}

class SmallScreenBar : public PackChoiceTest {
 protected:
  void SetUp() override {
    PackChoiceTest::SetUp();
    // The screen is resized after the scene is up, so the running bar has to adapt, and two frames
    // are left for that.
    InputInjector::SetScreenSize(800, 480);
    Step(2);
  }
};

TEST_F(SmallScreenBar, TwentyFiveKindsShrinkToFitWithoutOverlap) {
  // Two of each kind, so the count badges show as well.
  for (const auto& kind : gm->sandboxBuldings) gm->AddBuildingToInventory(kind.get(), 2);
  Step(2);
  SettleBar();
  std::vector<std::pair<float, float>> spans;  // screen x of each shown button
  for (const auto& b : controller->liBuildingButtonsExisting) {
    if (!b->gameObject()->activeInHierarchy()) continue;
    const auto* rect = dynamic_cast<const RectTransform*>(b->transform());
    Vector3 c[4];
    rect->GetWorldCorners(c);
    // Corners 0 and 2 are opposite ones, lower left and upper right, so together they give the
    // button's extent on the screen.
    const Vector3 lo = UICameraSpaceHelper::CanvasPointToScreenPoint(c[0]);
    const Vector3 hi = UICameraSpaceHelper::CanvasPointToScreenPoint(c[2]);
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.x, 800);
    EXPECT_GE(lo.y, 0);
    spans.emplace_back(lo.x, hi.x);
  }
  ASSERT_EQ(spans.size(), 25u);
  // Once sorted by left edge, comparing neighbours is enough: if every button ends before the next
  // begins, no two can overlap. The 0.01 allows for rounding.
  std::sort(spans.begin(), spans.end());
  for (size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first + 0.01f) << i;
  // 25 buttons in 800 pixels have at most 32 pixels each, so a width above 15 shows that the row
  // was not shrunk far more than the fit requires.
  EXPECT_GT(spans.front().second - spans.front().first, 15) << "still big enough to read";
}

}  // namespace
}  // namespace pel::test
