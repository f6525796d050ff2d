// Pictures of the HUD with a full building bar, the plus button and a previewed score, and of the
// pack choice, drawn through the windowed driver's frame (under Xvfb when there is no display).
// The PNGs stay in test-output/bar_screenshots.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/window_session.h"
#include "platform/render/renderer.h"
#include "support/window_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

class BarScreenshots : public WindowScene {
 protected:
  const char* Folder() const override { return "bar_screenshots"; }
  /// Writes the frame; returns the mean brightness of the picture's rows in [y0, y1) from the bottom.
  float ShootRows(const std::string& name, float y0, float y1) {
    const Picture p = Shoot(name);
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(p.h * (1 - y1)); y < static_cast<int>(p.h * (1 - y0)); ++y)
      for (int x = 0; x < p.w; ++x, ++n) sum += p.px[(static_cast<size_t>(y) * p.w + x) * 4];
    return n ? static_cast<float>(sum / n / 255.0) : 0;
  }
};

TEST_F(BarScreenshots, HudWithTheBarAndThePackChoice) {
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("BarScreenshots.*", &log)) << "see " << log;
    for (const char* png : {"hud_bar.png", "pack_choice.png"}) EXPECT_TRUE(fs::exists(Dir() / png)) << png;
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";

  // A few more kinds in the bar, two packs waiting and a house previewed.
  int given = 0;
  for (const auto& kind : gm->sandboxBuldings)
    if (given++ < 8) gm->AddBuildingToInventory(kind.get(), given % 3 + 1);
  gm->SetIScore(gm->IRequiredScoreForNextPack());
  Step();
  gm->SetIScore(gm->IRequiredScoreForNextPack());
  Step(2);
  SettleBar();
  PressKey(KeyCode::Digit1);
  Tap({-1.5f, 0.6f, 0.0f});
  ASSERT_NE(controller->GoBuildingPreview(), nullptr);
  Step(30);
  const float sky = ShootRows("hud_bar.png", 0.85f, 1.0f);
  EXPECT_EQ(UIPlusBuildingsButton::singleton->textAmount->text, "2");

  PressKey(KeyCode::Digit1);
  OpenPackThroughThePlusButton();
  ASSERT_EQ(UIBuildingChoice::singleton->liCurrentButtons.size(), 2u);
  // The dimmed screen behind the cards is darker than the play picture's sky.
  EXPECT_LT(ShootRows("pack_choice.png", 0.85f, 1.0f), sky);
}

}  // namespace
}  // namespace pel::test
