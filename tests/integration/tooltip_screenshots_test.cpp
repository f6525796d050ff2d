// Pictures of a building button's tooltip, the first camera hint and the level-up and next-island hints
// (each in English, German and Chinese) and the how-buildings-score hint, drawn through the windowed
// driver's frame (under Xvfb when there is no display). The PNGs stay in test-output/tooltip_screenshots.
#include <filesystem>
#include <string>

#include "buildings/ui_tooltip.h"
#include "game/tutorial_manager.h"
#include "platform/i18n/localization.h"
#include "platform/ui/glyph_prewarm.h"
#include "support/window_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

class TooltipScreenshots : public WindowScene {
 protected:
  const char* Folder() const override { return "tooltip_screenshots"; }
  void TearDown() override {
    Localization::SetCurrentLanguage("English");
    WindowScene::TearDown();
  }
  /// The screen box of a UI object: centre and half size in pixels.
  static void Box(const GameObject* go, Vector2& centre, Vector2& half) {
    Vector3 c[4];
    dynamic_cast<const RectTransform*>(go->transform())->GetWorldCorners(c);
    const Vector3 a = UICameraSpaceHelper::CanvasPointToScreenPoint(c[0]);
    const Vector3 b = UICameraSpaceHelper::CanvasPointToScreenPoint(c[2]);
    centre = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    half = {std::abs(b.x - a.x) * 0.5f, std::abs(b.y - a.y) * 0.5f};
  }
  /// "" in English, else "_" and the language's code, so the English pictures keep their names.
  static std::string Suffix() {
    const std::string code = Localization::CurrentLanguageCode();
    return code == "en" ? "" : "_" + code;
  }
  /// Pixels in a UI object's box bright enough to be its text.
  static int TextPixels(const Picture& p, const GameObject* go) {
    Vector2 c, h;
    Box(go, c, h);
    int n = 0;
    for (int y = static_cast<int>(c.y - h.y); y < static_cast<int>(c.y + h.y); ++y)
      for (int x = static_cast<int>(c.x - h.x); x < static_cast<int>(c.x + h.x); ++x) {
        const Vector3 v = p.At(x, y);
        n += (v.r + v.g + v.b) / 3 > 0.8f;
      }
    return n;
  }
};

TEST_F(TooltipScreenshots, ABuildingButtonsTooltipAndTheHintPanels) {
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("TooltipScreenshots.*", &log)) << "see " << log;
    for (const char* png : {"tooltip_en.png", "tooltip_de.png", "tooltip_zh.png", "camera_hint.png", "camera_hint_de.png",
                            "camera_hint_zh.png", "how_buildings_score.png", "play_hints.png", "play_hints_de.png",
                            "play_hints_zh.png"})
      EXPECT_TRUE(fs::exists(Dir() / png)) << png;
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  UITooltip* tip = UITooltip::singleton.get();
  TutorialManager* tm = TutorialManager::singleton.get();
  ASSERT_TRUE(tip && tm);

  // The fixture plays as someone past the tutorial: arm the camera hints again for their picture.
  TutorialManager::eTutorialState = TutorialManager::ETutorialState::LaunchInNextGame;
  UiCanvasManager::singleton->ToStartMatch();
  Step(3);
  GameObject* hint = tm->liGoCamTooltips[0].get();
  ASSERT_TRUE(hint->activeInHierarchy());
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    Step();
    GlyphPrewarm::Finish();
    session_->RenderFrame();
    const Picture cam = Shoot(std::string("camera_hint") + Suffix() + ".png");
    Vector2 c, h;
    Box(hint, c, h);
    EXPECT_LT(cam.MeanBrightness(c, 20), 0.45f) << language << ": the dark panel over the bright sky";
    EXPECT_GT(TextPixels(cam, hint), 200) << language << ": with its words";
  }
  Localization::SetCurrentLanguage("English");
  for (int i = 0; i < 4; ++i) tm->SkipCameraTutorialStep();
  Step(3);
  ASSERT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);

  // Press the house's button, wait for the tooltip, in both languages.
  UiBuildingButton* house = ButtonOf("House");
  ASSERT_NE(house, nullptr);
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    PressKey(KeyCode::Digit1);  // drop the selection the last press made
    Step();
    ClickAt(ScreenOfUi(house->gameObject()));
    Step(75);
    ASSERT_TRUE(tip->goTarget->activeInHierarchy()) << language;
    // The new language's glyphs are built over a few frames in play; at once for the picture.
    GlyphPrewarm::Finish();
    session_->RenderFrame();
    const Picture p = Shoot("tooltip_" + Localization::CurrentLanguageCode() + ".png");
    EXPECT_GT(TextPixels(p, tip->rtDescription->gameObject()), 150) << language << ": the table's words";
    EXPECT_GT(TextPixels(p, tip->rtHeader->gameObject()), 40) << language << ": the name";
  }
  Localization::SetCurrentLanguage("English");

  // How buildings score, once turning is learnt and a building is in hand.
  TutorialManager::bTeachHowBuildingWorks = true;
  tip->Disable();
  if (!controller->GoBuildingPreview()) PressKey(KeyCode::Digit1);
  Tap({-1.5f, 0.6f, 0.0f});
  Step(20);
  GameObject* scoring = tm->goHowBuildingWorksTutorial.get();
  ASSERT_TRUE(scoring->activeInHierarchy());
  const Picture s = Shoot("how_buildings_score.png");
  EXPECT_GT(TextPixels(s, scoring), 300);

  // With nothing in hand: the level-up hint by the plus button, the next-island hint under its button.
  PressKey(KeyCode::Digit1);
  TutorialManager::bTeachHowBuildingWorks = false;
  TutorialManager::bTeachLevelUp = true;
  TutorialManager::bTeachNextIsland = true;
  gm->bNextIslandAvailable = true;
  gm->SetIScore(gm->IRequiredScoreForNextPack());  // a pack waits behind the plus button
  Step(30);
  ASSERT_TRUE(tm->goLevelupTutorial->activeInHierarchy());
  ASSERT_TRUE(tm->goNextIslandTutorial->activeInHierarchy());
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    Step();
    GlyphPrewarm::Finish();
    session_->RenderFrame();
    const Picture both = Shoot(std::string("play_hints") + Suffix() + ".png");
    EXPECT_GT(TextPixels(both, tm->goLevelupTutorial.get()), 200) << language;
    EXPECT_GT(TextPixels(both, tm->goNextIslandTutorial.get()), 200) << language;
  }
}

}  // namespace
}  // namespace pel::test
