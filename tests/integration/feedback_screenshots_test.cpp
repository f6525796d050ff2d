// Pictures of the placement feedback drawn through the windowed driver's frame (under Xvfb when there is
// no display): a valid preview with its range sphere, its own score and its neighbours' signed scores.
// The PNGs stay in test-output/feedback_screenshots; the checks read the same pixels.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "placement/ui_contributor_score_preview.h"
#include "platform/app/window_session.h"
#include "platform/render/renderer.h"
#include "support/window_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

/// Close to a label colour (the glyphs' fill, away from their outline).
auto Near(Color target) {
  return [target](const Vector3& c) { return glm::length(c - Vector3(target.r, target.g, target.b)) < 0.12f; };
}

class FeedbackScreenshots : public WindowScene {
 protected:
  const char* Folder() const override { return "feedback_screenshots"; }
  void Select(const std::string& kind) {
    UiBuildingButton* button = ButtonOf(kind);
    ASSERT_NE(button, nullptr) << kind;
    if (controller->GoSelectedButton() != button) ClickAt(ScreenOfUi(button->gameObject()));
    ASSERT_EQ(controller->GoSelectedButton(), button);
  }
  void Place(const std::string& kind, const Vector3& spot) {
    Select(kind);
    Tap(spot);
    ASSERT_TRUE(controller->BBuildingPlacable()) << kind;
    ClickBuild();
  }
  static Vector2 ScreenOfCanvasPoint(const Vector3& p) {
    const Vector3 s = UICameraSpaceHelper::CanvasPointToScreenPoint(p);
    return {s.x, s.y};
  }

};

TEST_F(FeedbackScreenshots, AValidPreviewWithItsRangeSphereAndSignedLabels) {
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("FeedbackScreenshots.*", &log)) << "see " << log;
    EXPECT_TRUE(fs::exists(Dir() / "preview_range_and_labels.png"));
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";

  // A house and a rival lumberjack stand; a mansion is previewed between them: +1 and -4.
  auto lumberjack = AssetDatabase::Main().LoadTemplate("prefabs/buildings/lumberjack");
  auto mansion = AssetDatabase::Main().LoadTemplate("prefabs/buildings/mansion");
  ASSERT_TRUE(lumberjack && mansion);
  gm->AddBuildingToInventory(lumberjack.value(), 1);
  gm->AddBuildingToInventory(mansion.value(), 1);
  Step(2);
  const Vector3 house{-1.8f, 0.6f, 0.4f}, rival{1.9f, 0.6f, 0.6f}, spot{0.0f, 0.6f, -0.4f};
  Place("House", house);
  Place("Lumberjack", rival);
  SettleCoins();
  InputInjector::MoveMouse(Vector2(1100, 650));
  Step(2);
  Picture before = Shoot("before_preview.png");

  Select("Mansion");
  Tap(spot);
  ASSERT_TRUE(controller->BBuildingPlacable());
  ASSERT_EQ(controller->LiScoreContributorsPreview().size(), 2u);
  ASSERT_EQ(controller->IScorePreview(), 6 + 1 - 4);
  InputInjector::MoveMouse(Vector2(1100, 650));
  Step(20);  // the labels have popped in
  Picture shot = Shoot("preview_range_and_labels.png");

  // The score over the building, in its positive colour.
  UIContributorScorePreview* overall = feedback->tOverallScore.get();
  ASSERT_EQ(overall->Text(), "+3");
  const Vector2 overallAt = ScreenOfCanvasPoint(overall->transform()->position());
  EXPECT_GT(shot.Count(overallAt, 30, Near(feedback->colOverallPositive)), 60) << "+3 is drawn";
  EXPECT_LT(before.Count(overallAt, 30, Near(feedback->colOverallPositive)), 10);

  // Each neighbour's number over it, green for the house and red for the rival.
  for (const auto& label : feedback->liContributorUIs) {
    if (!label->gameObject()->activeInHierarchy()) continue;
    const bool rivalLabel = label->Text() == "-4";
    ASSERT_TRUE(rivalLabel || label->Text() == "1") << label->Text();
    const Color fill = rivalLabel ? feedback->colContributorNegative : feedback->colContributorPositive;
    const Vector2 at = ScreenOfCanvasPoint(label->transform()->position());
    EXPECT_GT(shot.Count(at, 24, Near(fill)), 25) << label->Text();
  }

  // The sphere lightens the ground inside the range, and not far outside it.
  Building* preview = Preview();
  const float range = preview->FRange();
  const Vector3 centre = preview->transform()->position();
  const Vector2 inside = Screen(centre + Vector3(0, 0, -0.7f * range));
  const Vector2 outside = Screen(centre + Vector3(0, 0, -1.6f * range));
  EXPECT_GT(shot.MeanBrightness(inside, 6), before.MeanBrightness(inside, 6) + 0.02f) << "a translucent veil";
  EXPECT_NEAR(shot.MeanBrightness(outside, 6), before.MeanBrightness(outside, 6), 0.01f);

  // A pack deals three buildings: their tiles fly one after another into the bar.
  InputInjector::PressMouse(MouseButton::Right);
  Step();
  InputInjector::ReleaseMouse(MouseButton::Right);
  Step();
  ASSERT_EQ(controller->GoBuildingPreview(), nullptr);
  for (const char* kind : {"house", "fountain", "mansion"})
    gm->eventAddBuilding.Invoke(AssetDatabase::Main().LoadTemplate(std::string("prefabs/buildings/") + kind).value());
  Step(static_cast<int>(0.8f / Time::fixedStep));
  Picture flying = Shoot("buttons_in_flight.png");
  Transform* images = feedback->transButtonsParent.get();
  ASSERT_GE(images->childCount(), 2);
  int tiles = 0;
  for (Transform* image : images->children())
    tiles += flying.Count(ScreenOfCanvasPoint(image->position()), 20,
                          [](const Vector3& c) { return c.r < 0.35f && c.g < 0.4f && c.b > c.r && c.b < 0.5f; }) > 100;
  EXPECT_GE(tiles, 2) << "dark tiles where the flights are";

  // A pack earned: the burst of sparks at the score.
  SettleFlights();
  gm->eventOnNewBoosterPack.Invoke();
  Step(8);
  Picture burst = Shoot("level_up.png");
  const Vector2 at = ScreenOfCanvasPoint(feedback->transLevelUpFXTarget->position());
  auto gold = [](const Vector3& c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.6f; };
  EXPECT_GT(burst.Count(at, 70, gold), 150) << "golden sparks about the score";
  EXPECT_LT(flying.Count(at, 70, gold), 10);
}

}  // namespace
}  // namespace pel::test
