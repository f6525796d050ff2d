// The UI through the GLES3 renderer in an offscreen window: a panel with images, a button and rich
// text in Latin and Chinese at 14 and 48 pixels; the glyphs must be there and crisp.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/app/window_session.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_camera_space_helper.h"
#include "support/offscreen_window.h"
#include "support/world.h"

namespace pel {
namespace {

// Draws a small scene and a UI panel through the real renderer, reads the frame back and judges it
// by pixel brightness and colour. SetUp opens the offscreen window or skips the test, and Frame
// has to run before Lum, Rgb or Measure, which read its stored copy. Test coordinates count from
// the bottom left, while the stored rows start at the top.
constexpr int kW = 640, kH = 360;

class UiRenderTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    session_ = test::OpenOffscreenWindow(kW, kH);
    // The skip returns from SetUp at once and the test body does not run. TearDown still does,
    // where resetting the empty session has no effect.
    if (!session_) GTEST_SKIP() << "no OpenGL ES 3.0 context";
    detail::ScreenBackend::SetSize(kW, kH);
  }
  void TearDown() override {
    // The window session ends before the world is torn down, the reverse of the order in SetUp.
    session_.reset();
    World::TearDown();
  }
  void Frame() {
    session_->renderer().Render(kW, kH);
    pixels_ = session_->renderer().ReadPixels(kW, kH);
  }
  /// Brightness (0..255) at (x, y) from the bottom left.
  float Lum(int x, int y) const {
    // Four bytes per pixel with the top row first, so y is flipped: (0, 0) is at 359 * 640 * 4 =
    // 919040.
    size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return (pixels_[i] + pixels_[i + 1] + pixels_[i + 2]) / 3.0f;
  }
  // Channels stay in the 0 to 255 range, unlike the 0 to 1 colours set on the components.
  Vector3 Rgb(int x, int y) const {
    size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  struct Ink {
    int lit = 0;    // pixels near the text colour
    int edge = 0;   // pixels between background and text
    int dark = 0;   // background inside the box
  };
  /// Counts pixels of a screen box by how far they are from the background to white.
  Ink Measure(Rect box, float background) const {
    Ink k;
    for (int y = int(box.y); y < int(box.yMax()); ++y)
      for (int x = int(box.x); x < int(box.xMax()); ++x) {
        // Maps the background to 0 and white to 1. With a background of 55, a brightness of 155
        // gives 0.5 and counts as edge. Pixels darker than the background turn negative and count
        // as dark.
        float t = (Lum(x, y) - background) / (255.0f - background);
        if (t > 0.8f) ++k.lit;
        else if (t > 0.2f) ++k.edge;
        else ++k.dark;
      }
    return k;
  }
  static RectTransform* Rt(const char* name, Transform* parent, Vector2 size, Vector2 pos) {
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static Text* Label(Transform* parent, const std::string& s, float size, Vector2 pos, Vector2 box) {
    RectTransform* rt = Rt("label", parent, box, pos);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    // Keeps each sample on one line, whatever the width of its box.
    t->wordWrap = false;
    return t;
  }
  std::unique_ptr<WindowSession> session_;
  // Replaced by each call to Frame and empty until the first.
  std::vector<uint8_t> pixels_;
};

TEST_F(UiRenderTest, PanelButtonAndTwoScriptsAreCrispAtSmallAndLargeSizes) {
  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({0, 5, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->backgroundColor = {0.32f, 0.45f, 0.55f, 1};
  // The canvas: its own camera at a plane distance, a 1280 x 720 reference on a 640 x 360 screen.
  GameObject* uiCamGo = GameObject::Create("UICamera");
  uiCamGo->transform()->SetPosition({0, 100, 0});
  auto* uiCam = uiCamGo->AddComponent<Camera>();
  // Clearing depth alone keeps the colours of the scene camera, which the sky checks below depend
  // on.
  uiCam->clearFlags = CameraClearFlags::Depth;
  uiCam->depth = 1;
  auto* cgo = GameObject::CreateWith<RectTransform>("Canvas");
  auto* scaler = cgo->AddComponent<CanvasScaler>();
  // Equal to the window size, so the sizes and offsets below are screen pixels around the centre
  // (320, 180).
  scaler->referenceResolution = {640, 360};
  auto* canvas = cgo->AddComponent<Canvas>();
  canvas->worldCamera = uiCam;
  canvas->planeDistance = 10;
  cgo->AddComponent<UICameraSpaceHelper>();
  Transform* root = canvas->transform();

  RectTransform* panel = Rt("panel", root, {600, 320}, {0, 0});
  auto* bg = panel->gameObject()->AddComponent<Image>();
  bg->sprite = Sprite::RoundedRect(18);
  bg->type = Image::Type::Sliced;
  bg->color = {0.05f, 0.07f, 0.09f, 0.72f};

  RectTransform* swatch = Rt("swatch", panel, {60, 60}, {-240, 100});
  swatch->gameObject()->AddComponent<Image>()->color = {0.95f, 0.75f, 0.3f, 1};
  RectTransform* ring = Rt("ring", panel, {60, 60}, {-170, 100});
  auto* ringImg = ring->gameObject()->AddComponent<Image>();
  ringImg->type = Image::Type::Filled;
  ringImg->fillMethod = Image::FillMethod::Radial360;
  ringImg->fillOrigin = 2;
  // Starting at the top and going clockwise, 0.7 sweeps 252 degrees and ends a little below the
  // left side, so the upper left stays empty.
  ringImg->fillAmount = 0.7f;
  ringImg->color = {0.55f, 0.85f, 0.55f, 1};

  RectTransform* button = Rt("button", panel, {180, 48}, {180, 100});
  auto* bimg = button->gameObject()->AddComponent<Image>();
  bimg->sprite = Sprite::RoundedRect(12);
  bimg->type = Image::Type::Sliced;
  bimg->color = {0.3f, 0.55f, 0.75f, 0.95f};
  button->gameObject()->AddComponent<Button>();
  Text* bl = Label(button, "<font=OpenSans-SemiBold SDF>Continue</font>", 20, {0, 0}, {180, 48});
  bl->alignment = TextAlignH::Center;
  bl->verticalAlignment = TextAlignV::Middle;

  Text* big = Label(panel, "Island 12 <style=POS>3</style>", 48, {-20, 20}, {520, 60});
  big->outlineWidth = 1.5f;
  Text* bigCjk = Label(panel, "岛屿 分数", 48, {-20, -45}, {520, 60});
  Text* small = Label(panel, "<font=OpenSans-Light SDF>High score: <font=OpenSans-Bold SDF>450</font> of 1200</font>", 14,
                      {-20, -95}, {520, 20});
  Text* smallCjk = Label(panel, "最高分：450 下一个岛屿", 14, {-20, -125}, {520, 20});

  Frame();
  std::filesystem::create_directories(PELVORIN_TEST_OUTPUT);
  // Written before the pixel checks, so the picture is there to look at when one of them fails.
  std::string png = std::string(PELVORIN_TEST_OUTPUT) + "/ui_panel.png";
  ASSERT_TRUE(WritePng(png, kW, kH, pixels_)) << png;

  EXPECT_LT(session_->renderer().stats().uiDrawCalls, 8) << "images and texts batch into few draws";

  // The canvas fills the screen: its panel centre is the screen centre, the helper agrees.
  Vector3 c = UICameraSpaceHelper::CanvasPointToScreenPoint(panel->position());
  EXPECT_NEAR(c.x, kW / 2, 0.5);
  EXPECT_NEAR(c.y, kH / 2, 0.5);
  // Passes z as 0, so the helper has to find the canvas plane by itself to return to the starting
  // point.
  Vector3 back = UICameraSpaceHelper::ScreenPointToCanvasPoint({c.x, c.y, 0});
  EXPECT_NEAR(glm::length(back - panel->position()), 0, 1e-3);

  // Also serves as the background level for the text measurements further down.
  float panelBg = Lum(320, 180 + 80);  // inside the panel, clear of everything
  EXPECT_LT(panelBg, 90) << "the translucent dark panel darkens the sky";
  float sky = Lum(5, 5);
  EXPECT_GT(sky, panelBg + 20) << "outside the rounded panel the scene shows";
  // The panel starts at (20, 20) with a corner radius of 18. A point 2 in from both sides is about
  // 22.6 from the arc's centre, so it lies outside the curve.
  EXPECT_NEAR(Lum(20 + 2, 20 + 2), sky, 3) << "the rounded corner leaves the corner pixel to the scene";
  Vector3 sw = Rgb(320 - 240, 180 + 100);
  EXPECT_GT(sw.r, 200);
  EXPECT_LT(sw.b, 120);
  EXPECT_GT(Rgb(320 - 170 + 15, 180 + 100 + 15).g, 150) << "the radial fill covers the top right";
  // This point is about 304 degrees clockwise from the top, past the end of the sweep at 252.
  EXPECT_LT(Rgb(320 - 170 - 15, 180 + 100 + 10).g, 100) << "and leaves the last part of its sweep empty";

  struct Case {
    const char* what;
    Text* text;
    float minLitShare;  // of inked pixels, how many reach the text colour
  };
  // Thin strokes at 14 pixels are largely edge pixels, so small text needs a lower share of fully
  // lit ones.
  const Case cases[] = {{"Latin 48 px", big, 0.55f}, {"Chinese 48 px", bigCjk, 0.55f},
                        {"Latin 14 px", small, 0.25f}, {"Chinese 14 px", smallCjk, 0.25f}};
  for (const Case& k : cases) {
    const TextLayout& l = k.text->layout();
    ASSERT_FALSE(l.glyphs.empty()) << k.what;
    for (const PlacedGlyph& g : l.glyphs) EXPECT_TRUE(g.glyph->rendered) << k.what;
    // The bounds are local to the label; they go to world space, then to screen pixels, and are
    // rounded outwards so that no partly covered pixel is cut off.
    Vector3 lo = k.text->transform()->TransformPoint({l.bounds.x, l.bounds.y, 0});
    Vector3 hi = k.text->transform()->TransformPoint({l.bounds.xMax(), l.bounds.yMax(), 0});
    Vector3 slo = UICameraSpaceHelper::CanvasPointToScreenPoint(lo), shi = UICameraSpaceHelper::CanvasPointToScreenPoint(hi);
    Rect box = Rect::MinMax(std::floor(slo.x), std::floor(slo.y), std::ceil(shi.x), std::ceil(shi.y));
    Ink ink = Measure(box, panelBg);
    int inked = ink.lit + ink.edge;
    // The minimum grows with the number of glyphs: 40 lit pixels each at size 48, 4 each at size
    // 14.
    EXPECT_GT(ink.lit, int(l.glyphs.size()) * (k.text->fontSize > 20 ? 40 : 4)) << k.what << ": glyphs are drawn";
    EXPECT_GT(ink.dark, inked) << k.what << ": glyphs have space around them";
    // With no ink at all the divisor becomes 1, so the share is 0 and the check fails instead of
    // dividing by zero.
    EXPECT_GT(float(ink.lit) / float(std::max(inked, 1)), k.minLitShare) << k.what << ": edges are sharp, not smeared";
  }
}

}  // namespace
}  // namespace pel
