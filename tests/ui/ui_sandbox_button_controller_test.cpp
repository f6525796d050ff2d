// The sandbox's building button sets on the game scene: the shown set, cycling both ways, and placing from a set.
#include <set>

#include "buildings/structure_id.h"
#include "support/game_scene.h"
#include "ui/ui_canvas_manager.h"
#include "ui/ui_sandbox_button_controller.h"

namespace pel::test {
namespace {

// Reaches the sandbox by clicking through the real screens, so a broken menu path fails in SetUp,
// before a test body runs.
class SandboxSets : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    // The player's road into the sandbox: HUD menu, mode, sandbox.
    Click("HUD Score", "Menu Button");
    Click("Menu", "Mode");
    Click("Mode Selection", "Sandbox");
    ASSERT_EQ(gm->eGameMode, LocalGameManager::EGameMode::Sandbox);
    ASSERT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
    GameObject* sets = Find("Sandbox Sets");
    ASSERT_NE(sets, nullptr);
    cycler = sets->GetComponent<UISandboxButtonController>();
    ASSERT_NE(cycler, nullptr);
    // The tests use set 1 and step back to set n - 2, so fewer than two sets would index out of
    // range.
    ASSERT_GE(cycler->buttonSets.size(), 2u);
  }
  // Clicks a button at its place on the screen, and only if it is active. A failed ASSERT leaves
  // just this helper, not the calling test, which runs on to its own checks.
  void Click(const std::string& screen, const std::string& button) {
    GameObject* root = Find(screen);
    ASSERT_NE(root, nullptr) << screen;
    GameObject* b = FindActive(root->transform(), button);
    ASSERT_NE(b, nullptr) << screen << " / " << button << " is not shown";
    ClickAt(ScreenOfUi(b));
    Step(2);
  }
  /// Indices of the sets on screen.
  std::vector<size_t> Shown() const {
    std::vector<size_t> out;
    // Counts a set only if its parents are active too, so a hidden HUD gives an empty list.
    for (size_t i = 0; i < cycler->buttonSets.size(); ++i)
      if (cycler->buttonSets[i]->activeInHierarchy()) out.push_back(i);
    return out;
  }
  // Looks at direct children only and skips those without a building button.
  static std::vector<UiBuildingButton*> ButtonsOf(GameObject* set) {
    std::vector<UiBuildingButton*> out;
    for (Transform* c : set->transform()->children())
      if (UiBuildingButton* b = c->gameObject()->GetComponent<UiBuildingButton>()) out.push_back(b);
    return out;
  }
  UISandboxButtonController* cycler = nullptr;
};

TEST_F(SandboxSets, EverySandboxBuildingHasOneButtonAcrossTheSets) {
  // Multisets keep duplicates, so a building on two buttons fails just as a missing one does.
  std::multiset<GameObject*> onButtons;
  for (const auto& set : cycler->buttonSets)
    for (UiBuildingButton* b : ButtonsOf(set.get())) {
      ASSERT_NE(b->goResourceBuilding.get(), nullptr) << b->gameObject()->name;
      onButtons.insert(b->goResourceBuilding.get());
    }
  std::multiset<GameObject*> offered;
  for (const auto& kind : gm->sandboxBuldings) offered.insert(kind.get());
  EXPECT_EQ(onButtons, offered);
  EXPECT_EQ(offered.size(), 25u) << "every kind is offered in the sandbox";
}

TEST_F(SandboxSets, EnteringPlayShowsTheFirstSetAndTheArrowsCycleAndWrap) {
  const size_t n = cycler->buttonSets.size();
  EXPECT_EQ(Shown(), std::vector<size_t>{0});
  // The last step has i = n, and n % n = 0 expects the first set again.
  for (size_t i = 1; i <= n; ++i) {
    Click("HUD Sandbox", "Next Set");
    EXPECT_EQ(Shown(), std::vector<size_t>{i % n}) << "after " << i << " steps forward";
  }
  Click("HUD Sandbox", "Previous Set");
  EXPECT_EQ(Shown(), std::vector<size_t>{n - 1}) << "back from the first wraps to the last";
  Click("HUD Sandbox", "Previous Set");
  EXPECT_EQ(Shown(), std::vector<size_t>{n - 2});
}

TEST_F(SandboxSets, ASetButtonSelectsItsBuildingAndATapPlacesItForFree) {
  Click("HUD Sandbox", "Next Set");
  const std::vector<UiBuildingButton*> row = ButtonsOf(cycler->buttonSets[1].get());
  ASSERT_GE(row.size(), 3u);
  UiBuildingButton* pick = row[2];
  GameObject* kind = pick->goResourceBuilding.get();
  ClickAt(ScreenOfUi(pick->gameObject()));
  Step();
  ASSERT_EQ(controller->GoSelectedButton(), pick);
  ASSERT_NE(Preview(), nullptr);
  // The preview is compared by its structure id, not by pointer, since it need not be the same
  // object as the building on the button.
  const int kindId = kind->GetComponent<StructureID>()->iID;
  EXPECT_EQ(Preview()->GetComponent<StructureID>()->iID, kindId);

  // The inventory and the number of placed buildings are copied before the tap, to compare with
  // once the building stands.
  const std::vector<std::pair<GameObject*, int>> inventory(gm->dicBuildingInventory.begin(), gm->dicBuildingInventory.end());
  const size_t placed = controller->transBuildingParent->children().size();
  // The tap picks the spot and the build button press confirms it; the child count is checked only
  // after both.
  Tap(Vector3{-1.5f, 0.6f, 0.0f});
  InputManager::Singleton()->BuildButtonPress();
  Step(2);
  ASSERT_EQ(controller->transBuildingParent->children().size(), placed + 1);
  // The new building is expected as the parent's last child.
  EXPECT_EQ(controller->transBuildingParent->children().back()->gameObject()->GetComponent<StructureID>()->iID, kindId);
  // Two seconds of frames give a delayed payout time to appear, so a zero score is not just an
  // early look.
  Step(120);
  EXPECT_EQ(gm->IScore(), 0) << "no coins in the sandbox";
  EXPECT_EQ(coins->IGetCoinTransitionBalance(), 0);
  const std::vector<std::pair<GameObject*, int>> after(gm->dicBuildingInventory.begin(), gm->dicBuildingInventory.end());
  EXPECT_EQ(after, inventory) << "placing takes nothing from the inventory";

  Click("HUD Sandbox", "Next Set");
  EXPECT_EQ(controller->GoSelectedButton(), nullptr) << "changing the set clears the selection";
}

}  // namespace
}  // namespace pel::test
