// Undo of the last placement, through Ctrl+Z and the undo button: the gathered record comes back to
// what it was before the placement, covered nature shows again, and only one step can be undone.
#include <functional>

#include "persistence/run_persistence_fixture.h"
#include "placement/ui_undo_button.h"

namespace pel::test {
namespace {

// Plays placements on an island through keys, taps and clicks, and compares the save record
// gathered before a placement with the one after its undo. The usual order is to gather, place,
// let coins and flights settle, undo and gather again; one test leaves out the settling to undo
// while coins fly. Score, statistics, inventory bar and structure register are shared game state,
// so the steps of a test build on each other. Several tests also read the autosave from disk,
// since an undo must be stored too.
class Undo : public RunOnGeneratedIsland {
 protected:
  // Set in the constructor because it runs before SetUp, where the flag can still affect how the
  // world is made.
  Undo() { fixtureIsland_ = true; }

  /// The current record as the next save would fill it.
  static SaveGame Gathered() {
    // Refills the shared record in place, then returns a copy, so a record taken earlier does not
    // change with the next call.
    SaveLoadManager::saveGameCurrent.PopulateFile();
    return SaveLoadManager::saveGameCurrent;
  }
  // Ids below 100 count as buildings; 100 and above, nature among them, do not.
  static int Buildings(const SaveGame& r) {
    return static_cast<int>(std::count_if(r.liIStructIds.begin(), r.liIStructIds.end(), [](int id) { return id < 100; }));
  }
  /// Records equal except for the order of the structure list (nature shown again joins the register
  /// at its end) and the time played, which runs on while the test steps.
  static void ExpectSameAsBefore(const SaveGame& before, const SaveGame& after) {
    // The three fields left out here are compared below in their own way.
    ExpectSameRecord(before, after, {"liIStructIds", "liSeriTransformsOfStructIds", "statsMatch"});
    auto structures = [](const SaveGame& r) {
      std::vector<std::string> out;
      // Id and transform are paired by index, so both lists must have the same length.
      for (size_t i = 0; i < r.liIStructIds.size(); ++i) {
        const SeriTransform& t = r.liSeriTransformsOfStructIds[i];
        out.push_back(std::to_string(r.liIStructIds[i]) + "@" + std::to_string(t.sv3Position.fX) + "," +
                      std::to_string(t.sv3Position.fZ) + "/" + std::to_string(t.iVariation));
      }
      // Sorting takes the order out of the comparison, while duplicates still count, as both lists
      // must be equally long.
      std::sort(out.begin(), out.end());
      return out;
    };
    EXPECT_EQ(structures(before), structures(after)) << "the same structures stand";
    nlohmann::ordered_json a = RecordJson(GameFile(before))["statsMatch"], b = RecordJson(GameFile(after))["statsMatch"];
    // Takes out the running time alone; the other match statistics must be equal.
    a.erase("fTotalTimePlayed");
    b.erase("fTotalTimePlayed");
    EXPECT_EQ(a, b) << "match statistics";
  }
  static void CtrlZ() {
    // Held through a whole frame before Z goes down, so the game sees the two keys as a
    // combination, and released after it so that later key presses are plain ones.
    InputInjector::PressKey(KeyCode::LeftCtrl);
    Step();
    PressKey(KeyCode::Z);
    InputInjector::ReleaseKey(KeyCode::LeftCtrl);
    Step();
  }
  // Walks the current island's tree with a stack of its own and returns the first object of that
  // name within 0.2 of the spot, or null if there is none.
  static GameObject* NatureAt(const std::string& name, Vector3 near) {
    IslandManager* im = IslandManager::singleton.get();
    std::vector<Transform*> stack{im->goCurrentIsland->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      // Multiplying by (1, 0, 1) drops the height, so a spot given at y 0.6 also matches an object
      // standing lower or higher.
      if (t->gameObject()->name == name && Distance(t->position() * Vector3(1, 0, 1), near * Vector3(1, 0, 1)) < 0.2f)
        return t->gameObject();
      for (Transform* c : t->children()) stack.push_back(c);
    }
    return nullptr;
  }
  UIUndoButton* UndoButton() const { return Find("Undo Place")->GetComponent<UIUndoButton>(); }
};

TEST_F(Undo, CtrlZTakesThePlacementBackToTheRecordOfBeforeAndOnlyOnce) {
  const Vector3 flowersSpot(-2.2f, 0.6f, -1.0f);
  GameObject* flowers = NatureAt("Flowers", flowersSpot);
  ASSERT_NE(flowers, nullptr);
  const SaveGame before = Gathered();
  // Without stored variations, the comparison would say nothing about the button getting its old
  // one back.
  ASSERT_FALSE(before.liIBuildingButtonVariations.empty());
  const int seedBefore = controller->liBuildingButtonsExisting.front()->iBuildingSeed;
  const int scoreBefore = gm->IScore();

  PressKey(KeyCode::Digit1);
  Tap(flowersSpot);
  ASSERT_TRUE(controller->BBuildingPlacable());
  ClickBuild();
  // Covered nature is hidden, not destroyed, as long as the undo can bring it back, so the plain
  // pointer stays valid through this test.
  EXPECT_FALSE(flowers->activeSelf()) << "the building covers the flowers";
  Deselect();
  // Coins credit the score as they arrive, so a record gathered before they settle would still be
  // changing.
  SettleCoins();
  SettleFlights();
  Step(2);
  ASSERT_TRUE(SaveLoadManager::singleton->bIsUndoAvailable());
  EXPECT_TRUE(UndoButton()->parentObject->activeSelf()) << "the undo button shows";
  EXPECT_NE(controller->liBuildingButtonsExisting.front()->iBuildingSeed, seedBefore) << "the button moved on";
  EXPECT_EQ(Buildings(Gathered()), Buildings(before) + 1);

  CtrlZ();
  const SaveGame after = Gathered();
  ExpectSameAsBefore(before, after);
  EXPECT_EQ(gm->IScore(), scoreBefore);
  EXPECT_TRUE(flowers->activeSelf()) << "the covered flowers show again";
  EXPECT_EQ(controller->liBuildingButtonsExisting.front()->iBuildingSeed, seedBefore) << "the same variation again";
  EXPECT_FALSE(SaveLoadManager::singleton->bIsUndoAvailable());
  EXPECT_FALSE(UndoButton()->parentObject->activeSelf()) << "the undo button hides";
  // The undo is stored at once: a reload would not bring the building back.
  ExpectSameAsBefore(before, Decoded(Autosave()));

  CtrlZ();  // nothing left to undo
  // Compared with the structure order included, as a second Ctrl+Z must change nothing at all. The
  // statistics are left out because the play time runs on.
  ExpectSameRecord(after, Gathered(), {"statsMatch"});
  EXPECT_EQ(gm->IScore(), scoreBefore);
}

TEST_F(Undo, TheButtonTakesBackAPlacementThatEarnedAPack) {
  SaveGame before;
  int pendingBefore = 0;
  bool earned = false;
  // Which placement crosses the threshold depends on the scores, so up to 15 are tried and the
  // assertion after the loop catches a run without a pack.
  for (int i = 0; i < 15 && !earned; ++i) {
    if (UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy()) OpenWaitingPack();
    // Taken anew in each round, after a waiting pack was opened, so that it describes the moment
    // right before the placement that earns one.
    before = Gathered();
    pendingBefore = static_cast<int>(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size());
    ASSERT_TRUE(PlaceOne()) << "placement " << i;
    // An earned pack shows as one more entry in the list of waiting packs.
    earned = static_cast<int>(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size()) > pendingBefore;
  }
  ASSERT_TRUE(earned) << "no placement crossed a pack threshold";
  ASSERT_GT(gm->iRequiredScoreForNextPack, before.iRequiredScoreForNextPack);
  ASSERT_TRUE(UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy());

  GameObject* button = Find("Undo Button");
  ASSERT_TRUE(button && button->activeInHierarchy());
  ClickAt(ScreenOfUi(button));
  Step();
  ExpectSameAsBefore(before, Gathered());
  EXPECT_EQ(static_cast<int>(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size()), pendingBefore);
  // The plus button may stay visible only if a pack was waiting before the placement.
  EXPECT_EQ(UIPlusBuildingsButton::singleton->gameObject()->activeSelf(), pendingBefore > 0);
}

TEST_F(Undo, OpeningThePackChoiceEndsTheChanceToUndo) {
  ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(SaveLoadManager::singleton->bIsUndoAvailable());
  gm->liIPlusBuildingButtonsIncludingBuildingCounts.push_back(3);  // a pack waits
  UIPlusBuildingsButton::singleton->UpdateButton();
  Step();
  OpenPackThroughThePlusButton();
  EXPECT_FALSE(SaveLoadManager::singleton->bIsUndoAvailable());
  // Counted after the pack is opened, so an unchanged count means Ctrl+Z left the building
  // standing.
  const size_t standing = SaveLoadManager::liStructIDRegister.size();
  CtrlZ();
  EXPECT_EQ(SaveLoadManager::liStructIDRegister.size(), standing);
}

TEST_F(Undo, UndoWhileTheCoinsStillFlyCreditsThemFirstAndTakesTheWholeScoreOff) {
  const SaveGame before = Gathered();
  const int scoreBefore = gm->IScore();
  PressKey(KeyCode::Digit1);
  Tap({-2.2f, 0.6f, -1.0f});
  ASSERT_TRUE(controller->BBuildingPlacable());
  // Read before building, while the preview still belongs to this spot.
  const int previewed = controller->IScorePreview();
  ClickBuild();
  ASSERT_NE(previewed, 0) << "the spot scores, so coins fly";
  ASSERT_NE(coins->IGetCoinTransitionBalance(), 0) << "coins are still on their way";
  // Comes without settling first, so the undo itself has to deal with the coins in flight.
  CtrlZ();
  EXPECT_EQ(coins->IGetCoinTransitionBalance(), 0);
  EXPECT_EQ(gm->IScore(), scoreBefore);
  // Gives a coin that was missed the time to land, which would show as a changed score below.
  SettleCoins();
  EXPECT_EQ(gm->IScore(), scoreBefore) << "no coin arrives later";
  ExpectSameAsBefore(before, Gathered());
}

TEST_F(Undo, EachKindOfPlacementIsTakenBackToTheRecordOfBefore) {
  const Vector3 flowersSpot(-2.2f, 0.6f, -1.0f), openSpot(3.0f, 0.6f, 2.8f);
  // A Ref, because the second row destroys the flowers for good and checks that it turns false.
  Ref<GameObject> flowers = NatureAt("Flowers", flowersSpot);
  ASSERT_TRUE(flowers);
  /// Places the bar's kind at `slot` (hot keys 1 to 9) at a spot; its previewed score.
  auto place = [&](Vector3 spot, int slot = 0) {
    PressKey(DigitKey(slot + 1));
    Tap(spot);
    EXPECT_TRUE(controller->BBuildingPlacable()) << "spot " << spot.x << "," << spot.z;
    const int previewed = controller->IScorePreview();
    ClickBuild();
    Deselect();
    SettleCoins();
    SettleFlights();
    Step(2);
    return previewed;
  };
  int fieldSlot = -1;
  struct Row {
    const char* what;
    std::function<void()> before;          ///< what happens ahead of the placement taken back
    Vector3 spot;                          ///< where that placement goes
    // A pointer, because the field's slot is known only after the row's `before` has run; `first`
    // stays 0.
    const int* slot;                       ///< its kind's place in the bar
    std::function<void(int)> placed, undone;  ///< checks with the placement's score
  };
  const int first = 0;
  int negativeBefore = 0;
  // The rows run one after another on the same island. The undo in the first row frees the open
  // spot, which the second one then builds on again.
  const Row rows[] = {
      {"a placement that opened travel: travel closes again", [&] {
         // The island's goal lies just past the score, so this placement reaches it.
         for (int goal = gm->IScoreWhenEnteredThisIsland() + 1; goal < gm->IScore() + 1000; ++goal) {
           gm->SetIRequiredScoreForNextIsland(goal);
           if (gm->FUnlockIslandProgress() < 1.0f) break;
         }
         ASSERT_LT(gm->FUnlockIslandProgress(), 1.0f);
         ASSERT_FALSE(gm->BNextIslandAvailable());
       }, openSpot, &first,
       [&](int score) {
         ASSERT_GT(score, 0);
         EXPECT_TRUE(gm->BNextIslandAvailable()) << "the placement opened travel";
       },
       [&](int) { EXPECT_FALSE(gm->BNextIslandAvailable()) << "travel closed again"; }},
      {"the placement after one that covered nature: that nature stays gone", [&] { place(flowersSpot); }, openSpot, &first,
       [&](int) { EXPECT_FALSE(flowers) << "the earlier placement's covered flowers went for good"; },
       [&](int) { EXPECT_FALSE(flowers) << "and do not come back"; }},
      {"a placement scoring below zero: its negative points come off again", [&] {
         // A field loses a point for every tree in its range.
         auto loaded = AssetDatabase::Main().LoadTemplate("prefabs/buildings/field");
         ASSERT_TRUE(loaded) << loaded.error();
         GameObject* field = *loaded;
         gm->AddBuildingToInventory(field, 1);
         // The new button has to be in the bar before the search below can find its slot.
         SettleBar();
         const auto& bar = controller->liBuildingButtonsExisting;
         // Entries can be null, so they are tested before their building is compared.
         for (size_t i = 0; i < bar.size(); ++i)
           if (bar[i] && bar[i]->goResourceBuilding.get() == field) fieldSlot = static_cast<int>(i);
         ASSERT_GE(fieldSlot, 0);
         ASSERT_LT(fieldSlot, 9) << "within the hot keys";
         negativeBefore = StatsManager::statsMatch.iTotalNegativePoints;
       }, {0.5f, 0.6f, 3.0f}, &fieldSlot,
       [&](int score) {
         ASSERT_LT(score, 0) << "between the trees";
         // The score is below zero, so subtracting it adds: a score of -3 raises the total by 3.
         EXPECT_EQ(StatsManager::statsMatch.iTotalNegativePoints, negativeBefore - score);
       },
       [&](int) { EXPECT_EQ(StatsManager::statsMatch.iTotalNegativePoints, negativeBefore); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.before();
    // A failed ASSERT in a lambda leaves just that lambda, so the test has to stop here itself.
    if (HasFatalFailure()) return;
    // Taken after the row's preparation, so the flowers covered there belong to the state the undo
    // returns to.
    const SaveGame before = Gathered();
    const int scoreBefore = gm->IScore();
    const int score = place(r.spot, *r.slot);
    EXPECT_EQ(gm->IScore(), scoreBefore + score);
    r.placed(score);
    CtrlZ();
    ExpectSameAsBefore(before, Gathered());
    // The file must match as well, or a reload would bring the undone building back.
    ExpectSameAsBefore(before, Decoded(Autosave()));
    EXPECT_EQ(gm->IScore(), scoreBefore);
    r.undone(score);
  }
}

}  // namespace
}  // namespace pel::test
