// WindowScene: the game scene drawn through the windowed driver's frame, for picture tests. Without a
// display the test re-runs itself under Xvfb; pictures are kept in test-output/<Folder()>.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window_session.h"
#include "platform/render/renderer.h"
#include "support/game_scene.h"

namespace pel::test {

/// A read-back frame, RGBA with the top row first; lookups take a bottom-left origin.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  Vector3 At(int x, int yFromBottom) const {
    x = std::clamp(x, 0, w - 1);
    const int y = std::clamp(h - 1 - yFromBottom, 0, h - 1);
    const size_t i = (static_cast<size_t>(y) * w + x) * 4;
    return Vector3(px[i], px[i + 1], px[i + 2]) / 255.0f;
  }
  /// Pixels within a box of half size `r` about a screen point for which `pred` holds.
  template <class P>
  int Count(Vector2 c, int r, P pred) const {
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) n += pred(At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy));
    return n;
  }
  /// Mean of (r + g + b) / 3 over a box of half size `r` about a screen point.
  float MeanBrightness(Vector2 c, int r) const {
    float sum = 0;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx, ++n) {
        const Vector3 v = At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
        sum += (v.r + v.g + v.b) / 3;
      }
    return sum / static_cast<float>(n);
  }
};

class WindowScene : public GameScene {
 protected:
  static constexpr const char* kChildFlag = "PELVORIN_SCREENSHOT_CHILD";
  /// The folder under test-output that keeps this fixture's pictures.
  virtual const char* Folder() const = 0;

  void SetUp() override {
    const bool inChild = std::getenv(kChildFlag) != nullptr;
    const bool display = std::getenv("DISPLAY") != nullptr;
    if (!inChild && !display && std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
      runAsChild_ = true;  // the test body re-runs this test under Xvfb
      return;
    }
    GameScene::SetUp();
  }
  void TearDown() override {
    session_.reset();
    if (!runAsChild_) GameScene::TearDown();
  }

  /// Runs this test binary again under Xvfb with the gtest filter; true when it passed.
  bool RunUnderXvfb(const std::string& filter, std::string* logOut) const {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::filesystem::create_directories(PELVORIN_TEST_OUTPUT);
    const std::string log = (std::filesystem::path(PELVORIN_TEST_OUTPUT) / (std::string(Folder()) + ".log")).string();
    *logOut = log;
    const std::string cmd = std::string(kChildFlag) + "=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                            "' --gtest_filter=" + filter + " > '" + log + "' 2>&1";
    return std::system(cmd.c_str()) == 0;
  }

  bool Open() {
    session_ = std::make_unique<WindowSession>();
    AppOptions options;
    options.width = 1280;
    options.height = 720;
    return session_->Open(options, /*visible=*/false);
  }
  /// Draws a frame, writes it as NAME in Dir() and returns it.
  Picture Shoot(const std::string& name) {
    session_->RenderFrame();
    Picture p;
    p.w = session_->drawableWidth();
    p.h = session_->drawableHeight();
    p.px = session_->renderer().ReadPixels(p.w, p.h);
    std::filesystem::create_directories(Dir());
    EXPECT_TRUE(WritePng((Dir() / name).string(), p.w, p.h, p.px));
    return p;
  }
  std::filesystem::path Dir() const { return std::filesystem::path(PELVORIN_TEST_OUTPUT) / Folder(); }

  bool runAsChild_ = false;
  std::unique_ptr<WindowSession> session_;
};

}  // namespace pel::test
