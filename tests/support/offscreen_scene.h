// OffscreenScene: the game scene with a hidden GLES window on SDL's offscreen driver, to count
// draws and compare frames without a display.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "colour/color_baker.h"
#include "platform/app/window_session.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "support/game_scene.h"
#include "support/offscreen_window.h"

namespace pel::test {

class OffscreenScene : public GameScene {
 protected:
  static constexpr int kW = 640, kH = 360;

  void SetUp() override {
    GameScene::SetUp();
    if (HasFatalFailure()) return;
    session_ = OpenOffscreenWindow(kW, kH);
    if (!session_) GTEST_SKIP() << "no OpenGL ES 3.0 context";
    baker = ColorBaker::singleton.get();
    ASSERT_NE(baker, nullptr);
  }
  void TearDown() override {
    session_.reset();
    GameScene::TearDown();
  }

  /// Draws the scene without the interface (scores change between frames) and reads it back,
  /// RGBA, top row first; with a name also writes it to test-output/offscreen.
  std::vector<uint8_t> Shoot(const std::string& name = "") {
    Canvas* canvas = UiCanvasManager::singleton ? UiCanvasManager::singleton->cnvs.get() : nullptr;
    const bool shown = canvas && canvas->enabled();
    if (shown) canvas->SetEnabled(false);
    session_->renderer().Render(kW, kH);
    std::vector<uint8_t> px = session_->renderer().ReadPixels(kW, kH);
    if (shown) canvas->SetEnabled(true);
    if (!name.empty()) {
      const auto dir = std::filesystem::path(PELVORIN_TEST_OUTPUT) / "offscreen";
      std::filesystem::create_directories(dir);
      WritePng((dir / (name + ".png")).string(), kW, kH, px);
    }
    return px;
  }
  const RenderStats& Stats() const { return session_->renderer().stats(); }
  /// Clears the baker and bakes the whole scene, as the load does after a transition.
  void BakeWholeScene(int maxFrames = 3000) {
    baker->ClearCache();
    baker->BakeEntireScene();
    for (int i = 0; i < maxFrames && baker->bBakingInProcess; ++i) Step();
    ASSERT_FALSE(baker->bBakingInProcess);
  }

  std::unique_ptr<WindowSession> session_;
  ColorBaker* baker = nullptr;
};

}  // namespace pel::test
