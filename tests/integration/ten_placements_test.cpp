// A scripted run on the game scene: ten placements through injected input only.
#include <numeric>

#include "placement/ui_contributor_score_preview.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

class TenPlacements : public GameScene {
 protected:
  /// Score labels on screen: the building's own and its neighbours'.
  int LabelsShown() const {
    int n = feedback->tOverallScore->gameObject()->activeInHierarchy();
    for (const auto& label : feedback->liContributorUIs) n += label && label->gameObject()->activeInHierarchy();
    return n;
  }
};

TEST_F(TenPlacements, TheFinalScoreIsTheSumOfTheTenPreviewedScores) {
  std::vector<Vector3> spots;
  for (float z = -3.9f; z <= 2.7f; z += 1.3f)
    for (float x = -3.9f; x <= 3.95f; x += 1.3f) spots.push_back({x, 0.6f, z});
  std::vector<bool> used(spots.size(), false);
  std::vector<int> previewed;
  int totalBefore = 0;
  for (int placement = 0; placement < 10; ++placement) {
    SCOPED_TRACE(placement);
    if (UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy()) {  // an earned pack is opened
      OpenPackThroughThePlusButton();
      ChoosePack(0);
      SettleFlights();
      SettleBar();
    }
    PressKey(KeyCode::Digit1);  // the first kind in the bar
    ASSERT_NE(controller->GoBuildingPreview(), nullptr) << "a building to place";
    // Like a player: try the open spots and build on the best one.
    int best = -1, bestScore = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
      if (used[i]) continue;
      Tap(spots[i]);
      if (controller->BBuildingPlacable() && (best < 0 || controller->IScorePreview() > bestScore)) {
        best = static_cast<int>(i);
        bestScore = controller->IScorePreview();
      }
    }
    ASSERT_GE(best, 0) << "ran out of open ground";
    used[static_cast<size_t>(best)] = true;
    Tap(spots[static_cast<size_t>(best)]);
    ASSERT_TRUE(controller->BBuildingPlacable());
    EXPECT_EQ(controller->IScorePreview(), bestScore) << "the same spot scores the same";
    GameObject* preview = controller->GoBuildingPreview();
    totalBefore = 0;
    for (const auto& [kind, count] : gm->DicBuildingInventory()) totalBefore += count;
    previewed.push_back(controller->IScorePreview());
    EXPECT_EQ(LabelsShown(), 1 + static_cast<int>(controller->LiScoreContributorsPreview().size()));
    ClickBuild();
    EXPECT_NE(controller->GoBuildingPreview(), preview) << "the placed building is no preview any more";
    EXPECT_EQ(LabelsShown(), 0) << "the labels went with the preview";
    EXPECT_TRUE(preview->GetComponent<Building>()->bPlaced);
    int total = 0;
    for (const auto& [kind, count] : gm->DicBuildingInventory()) total += count;
    EXPECT_EQ(total, totalBefore - 1);
    // Deselect, so the next hot key picks afresh, and let the coins (and any pack they earn) arrive.
    InputInjector::PressMouse(MouseButton::Right);
    Step();
    InputInjector::ReleaseMouse(MouseButton::Right);
    Step();
    EXPECT_EQ(controller->GoBuildingPreview(), nullptr);
    SettleCoins();
    SettleFlights();
    Step(2);
  }
  EXPECT_EQ(gm->IScore(), std::accumulate(previewed.begin(), previewed.end(), 0));
  EXPECT_EQ(controller->transBuildingParent->childCount(), 10);
  EXPECT_GE(gm->iUnlockedBoosterPacks, 2) << "the score earned packs on the way";
}

}  // namespace
}  // namespace pel::test
