// Pictures of the HUD with a full building bar, the plus button and a previewed score, and of the
// pack choice, drawn through the windowed driver's frame (under Xvfb when there is no display).
// The PNGs stay in test-output/bar_screenshots.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/window_session.h"
#include "platform/render/renderer.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kChildFlag = "PELVORIN_SCREENSHOT_CHILD";

class BarScreenshots : public GameScene {
 protected:
  void SetUp() override {
    inChild_ = std::getenv(kChildFlag) != nullptr;
    const bool display = std::getenv("DISPLAY") != nullptr;
    if (!inChild_ && !display && std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
      runAsChild_ = true;  // the test body re-runs this test under Xvfb
      return;
    }
    GameScene::SetUp();
  }
  void TearDown() override {
    session_.reset();
    if (!runAsChild_) GameScene::TearDown();
  }
  bool Open() {
    session_ = std::make_unique<WindowSession>();
    AppOptions options;
    options.width = 1280;
    options.height = 720;
    return session_->Open(options, /*visible=*/false);
  }
  /// Writes the frame; returns the mean brightness of the picture's rows in [y0, y1) from the bottom.
  float Shoot(const std::string& name, float y0 = 0, float y1 = 1) {
    session_->RenderFrame();
    const int w = session_->drawableWidth(), h = session_->drawableHeight();
    const std::vector<uint8_t> px = session_->renderer().ReadPixels(w, h);
    fs::create_directories(Dir());
    EXPECT_TRUE(WritePng((Dir() / name).string(), w, h, px));
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(h * (1 - y1)); y < static_cast<int>(h * (1 - y0)); ++y)
      for (int x = 0; x < w; ++x, ++n) sum += px[(static_cast<size_t>(y) * w + x) * 4];
    return n ? static_cast<float>(sum / n / 255.0) : 0;
  }
  static fs::path Dir() { return fs::path(PELVORIN_TEST_OUTPUT) / "bar_screenshots"; }

  bool inChild_ = false;
  bool runAsChild_ = false;
  std::unique_ptr<WindowSession> session_;
};

TEST_F(BarScreenshots, HudWithTheBarAndThePackChoice) {
  if (runAsChild_) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string log = (fs::path(PELVORIN_TEST_OUTPUT) / "bar_screenshots.log").string();
    const std::string cmd = std::string(kChildFlag) + "=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                            "' --gtest_filter=BarScreenshots.* > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << log;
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
  const float sky = Shoot("hud_bar.png", 0.85f, 1.0f);
  EXPECT_EQ(UIPlusBuildingsButton::singleton->textAmount->text, "2");

  PressKey(KeyCode::Digit1);
  OpenPackThroughThePlusButton();
  ASSERT_EQ(UIBuildingChoice::singleton->liCurrentButtons.size(), 2u);
  // The dimmed screen behind the cards is darker than the play picture's sky.
  EXPECT_LT(Shoot("pack_choice.png", 0.85f, 1.0f), sky);
}

}  // namespace
}  // namespace pel::test
