// Pictures of every screen drawn through the windowed driver's frame (under Xvfb when there is no
// display), in English and, for the wordiest screens, German and Chinese. The PNGs stay in
// test-output/screens; the checks read the same pixels.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/window_session.h"
#include "platform/i18n/localization.h"
#include "platform/render/renderer.h"
#include "support/game_scene.h"
#include "ui/ui_canvas_manager.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
// Set only in the command line of the re-run; SetUp reads its presence, not its value, so the
// child never starts another child.
constexpr const char* kChildFlag = "PELVORIN_SCREENS_CHILD";
using S = UiCanvasManager::EUIState;

class ScreensPictures : public GameScene {
 protected:
  void SetUp() override {
    inChild_ = std::getenv(kChildFlag) != nullptr;
    const bool display = std::getenv("DISPLAY") != nullptr;
    // The lookup exits with 0 only when xvfb-run is installed. Without it the test carries on in
    // this process, and the body skips if no window session opens.
    if (!inChild_ && !display && std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
      // Returning here leaves the game scene unbuilt, so the body must take its runAsChild_ branch
      // and return before touching gm or Step.
      runAsChild_ = true;  // the test body re-runs this test under Xvfb
      return;
    }
    playFromMenu_ = false;
    GameScene::SetUp();
  }
  void TearDown() override {
    // The session goes before the scene it draws; the scene is torn down only if SetUp built it.
    session_.reset();
    if (!runAsChild_) GameScene::TearDown();
  }
  /// Writes the picture and returns the share of pixels that differ from the one before.
  float Shoot(const std::string& name) {
    session_->RenderFrame();
    const int w = session_->drawableWidth(), h = session_->drawableHeight();
    std::vector<uint8_t> px = session_->renderer().ReadPixels(w, h);
    fs::create_directories(Dir());
    EXPECT_TRUE(WritePng((Dir() / name).string(), w, h, px));
    int changed = 0;
    // The first picture has nothing to compare with and yields 0, as does a change of size. Only
    // red and green are compared, and their differences must add up to more than 24: 20 and 5
    // count as changed, 12 and 12 do not.
    if (last_.size() == px.size())
      for (size_t i = 0; i < px.size(); i += 4) changed += std::abs(px[i] - last_[i]) + std::abs(px[i + 1] - last_[i + 1]) > 24;
    last_ = px;
    return static_cast<float>(changed) / static_cast<float>(w * h);
  }
  static fs::path Dir() { return fs::path(PELVORIN_TEST_OUTPUT) / "screens"; }

  bool inChild_ = false;
  bool runAsChild_ = false;
  std::unique_ptr<WindowSession> session_;
  std::vector<uint8_t> last_;
};

TEST_F(ScreensPictures, EveryScreen) {
  struct Shot {
    const char* file;
    S state;
    LocalGameManager::EGameMode mode;
  };
  const auto D = LocalGameManager::EGameMode::Default, B = LocalGameManager::EGameMode::Sandbox;
  // Order matters: each picture is compared with the one taken just before it, so neighbours in
  // this list must look different.
  const Shot shots[] = {{"menu", S::MenuNoCurrent, D},
                        {"play", S::InGamePlaying, D},
                        {"menu_with_game", S::MenuWithCurrent, D},
                        {"mode_selection", S::GameModeSelection, D},
                        {"new_game_prompt", S::NewGamePrompt, D},
                        {"new_island_prompt", S::InGameNewIslandPrompt, D},
                        {"pack_choice", S::InGamePicking, D},
                        {"game_over", S::GameOver, D},
                        {"settings", S::Settings, D},
                        {"screenshot_mode", S::ScreenshotMode, D},
                        {"sandbox_play", S::InGamePlaying, B},
                        {"new_island_prompt_sandbox", S::InGameNewIslandPrompt, B}};
  // Repeats the names in shots for the parent's check; a new shot needs an entry in both lists.
  const char* files[] = {"menu", "play", "menu_with_game", "mode_selection", "new_game_prompt", "new_island_prompt",
                         "pack_choice", "game_over", "settings", "screenshot_mode", "sandbox_play",
                         "new_island_prompt_sandbox"};
  if (runAsChild_) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string log = (fs::path(PELVORIN_TEST_OUTPUT) / "screens.log").string();
    const std::string cmd = std::string(kChildFlag) + "=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                            "' --gtest_filter=ScreensPictures.* > '" + log + "' 2>&1";
    // A child whose test was skipped also exits with 0, so the pictures are looked for as well.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << log;
    for (const char* f : files) EXPECT_TRUE(fs::exists(Dir() / (std::string(f) + "_en.png"))) << f;
    return;
  }
  session_ = std::make_unique<WindowSession>();
  AppOptions options;
  options.width = 1280;
  options.height = 720;
  if (!session_->Open(options, /*visible=*/false)) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  UiCanvasManager* ui = UiCanvasManager::singleton.get();
  bool first = true;
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    const std::string code = Localization::CurrentLanguageCode();
    for (const Shot& s : shots) {
      // English draws all twelve shots. The other languages draw five: play, menu_with_game,
      // mode_selection and the island prompt in both modes.
      if (code != "en" && s.state != S::MenuWithCurrent && s.state != S::InGameNewIslandPrompt && s.state != S::GameModeSelection &&
          !(s.state == S::InGamePlaying && s.mode == D))
        continue;
      SCOPED_TRACE(std::string(s.file) + " " + code);
      gm->SetGameMode(s.mode);
      ui->SetUIState(s.state);
      // This screen needs its own call besides the state; ToggleMenu below leaves it again before
      // the next shot.
      if (s.state == S::ScreenshotMode) ui->ToScreenshotMode();
      Step(40);  // elements shown, scale-ins done
      const float changed = Shoot(std::string(s.file) + "_" + code + ".png");
      if (!first) {
        // At 1280x720, 0.002 is about 1843 of 921600 pixels.
        EXPECT_GT(changed, 0.002f) << "each screen draws something of its own";
      }
      first = false;
      if (s.state == S::ScreenshotMode) ui->ToggleMenu();
    }
  }
  // The language outlives this fixture, so it is put back for tests that run later in the same
  // process.
  Localization::SetCurrentLanguage("English");
}

}  // namespace
}  // namespace pel::test
