// The tutorial's hint panels and the tooltip panel fit in every language at every screen size,
// and the play hints leave the HUD's controls uncovered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/ui_tooltip.h"
#include "game/tutorial_manager.h"
#include "platform/i18n/localization.h"
#include "platform/render/rect.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/game_scene.h"
#include "ui/ui_scale_setting.h"

namespace pel::test {
namespace {

// Takes two opposite corners to screen space and builds the rectangle from their minimum and
// absolute difference, so width and height are never negative, whichever corner comes out lower or
// further left.
Rect ScreenRect(const RectTransform* rt) {
  Vector3 c[4];
  rt->GetWorldCorners(c);
  const Vector3 a = UICameraSpaceHelper::CanvasPointToScreenPoint(c[0]);
  const Vector3 b = UICameraSpaceHelper::CanvasPointToScreenPoint(c[2]);
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
// Gives null for an object whose transform is not a RectTransform. ScreenRect dereferences its
// argument at once, so pass only interface objects.
const RectTransform* RectOf(const GameObject* go) { return dynamic_cast<const RectTransform*>(go->transform()); }

// Stops at an inactive object and so leaves out everything below it; hidden texts are neither
// checked nor counted.
void CollectTexts(Transform* t, std::vector<Text*>& out) {
  if (!t->gameObject()->activeInHierarchy()) return;
  if (Text* x = t->gameObject()->GetComponent<Text>()) out.push_back(x);
  for (Transform* c : t->children()) CollectTexts(c, out);
}
// Looks for UiBuildingButton as well as Button, so an object with either one counts as a control
// that hints must not cover. An object with both is added once.
void CollectButtons(Transform* t, std::vector<GameObject*>& out) {
  if (!t->gameObject()->activeInHierarchy()) return;
  if (t->gameObject()->GetComponent<Button>() || t->gameObject()->GetComponent<UiBuildingButton>())
    out.push_back(t->gameObject());
  for (Transform* c : t->children()) CollectButtons(c, out);
}

class HintLayout : public GameScene {
 protected:
  // Interface scale and language are changed by the test and are put back here, which also happens
  // when a fatal assertion ends the test early.
  void TearDown() override {
    UIScaleSetting::Apply(1);
    Localization::SetCurrentLanguage("English");
    GameScene::TearDown();
  }
  // Compares the laid-out text with its own rectangle, in the rectangle's local units and not in
  // screen pixels, with one unit of slack on each side. Empty text passes unchecked.
  static void ExpectFits(Text* t, const std::string& where) {
    if (t->text.empty()) return;
    const std::string who = where + ": " + t->gameObject()->name + " \"" + t->text.substr(0, 40) + "\"";
    const Rect r = t->rectTransform()->rect();
    const Rect b = t->layout().bounds;
    EXPECT_GE(b.xMin(), r.xMin() - 1) << who << " overflows left";
    EXPECT_LE(b.xMax(), r.xMax() + 1) << who << " overflows right";
    EXPECT_GE(b.yMin(), r.yMin() - 1) << who << " overflows below";
    EXPECT_LE(b.yMax(), r.yMax() + 1) << who << " overflows above";
  }
  // Allows half a pixel of rounding at each edge: on a screen 800 wide, a right edge at 800.5
  // still passes and 801 fails.
  static void ExpectOnScreen(const GameObject* go, int w, int h, const std::string& who) {
    const Rect r = ScreenRect(RectOf(go));
    EXPECT_GE(r.xMin(), -0.5f) << who;
    EXPECT_GE(r.yMin(), -0.5f) << who;
    EXPECT_LE(r.xMax(), w + 0.5f) << who;
    EXPECT_LE(r.yMax(), h + 0.5f) << who;
  }
};

// Runs 18 rounds: three languages, two interface scales and three screen sizes. Each round starts
// a match, walks through the camera hints, shows the play hints together and ends with the
// tooltip. The order matters, since the play hints are measured against the HUD that is there once
// the camera hints are over.
TEST_F(HintLayout, HintsAndTheTooltipFitInEveryLanguageAtEverySize) {
  TutorialManager* tm = TutorialManager::singleton.get();
  UITooltip* tip = UITooltip::singleton.get();
  ASSERT_TRUE(tm && tip);
  const std::vector<Ref<GameObject>> playHints = {tm->goRotateBuildingTutorial, tm->goHowBuildingWorksTutorial,
                                                  tm->goLevelupTutorial, tm->goNextIslandTutorial};
  const std::pair<int, int> sizes[] = {{800, 480}, {1280, 720}, {2340, 1080}};
  // Comes to about 141.7 pixels.
  const float minTouch = 9.0f / 25.4f * 400;  // 9 mm on a 400 dpi phone
  int checked = 0;
  // The longest tooltip of the catalogue's score tables.
  std::string longest, header;
  for (const auto& b : controller->liBuildingButtonsExisting)
    if (const Building* building = b->goResourceBuilding->GetComponent<Building>())
      if (building->strToolTip().size() > longest.size()) longest = building->strToolTip();
  for (const auto& kind : gm->sandboxBuldings)
    if (const Building* building = kind->GetComponent<Building>())
      if (building->strToolTip().size() > longest.size()) {
        longest = building->strToolTip();
        header = building->strBuildingName.Get();
      }
  // ExpectFits lets empty text pass, so without a description the tooltip part would check
  // nothing.
  ASSERT_FALSE(longest.empty());

  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    for (const float scale : {1.0f, UIScaleSetting::kMax})
    for (const auto& [w, h] : sizes) {
      UIScaleSetting::Apply(scale);
      InputInjector::SetScreenSize(w, h);
      const std::string at = std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                             std::to_string(static_cast<int>(scale * 100)) + " %";
      // The camera hints, one after another.
      TutorialManager::eTutorialState = TutorialManager::ETutorialState::LaunchInNextGame;
      // The tutorial state is set before this call and again in every round, because the skips of
      // the round before have already ended the camera hints.
      UiCanvasManager::singleton->ToStartMatch();
      Step(3);
      // Panel i must be active at the start of pass i, which depends on the skip at the end of the
      // pass before; the fourth skip leads to the playing state asserted below.
      for (int i = 0; i < 4; ++i) {
        GameObject* panel = tm->liGoCamTooltips[i].get();
        ASSERT_TRUE(panel->activeInHierarchy()) << at;
        std::vector<Text*> texts;
        CollectTexts(panel->transform(), texts);
        for (Text* t : texts) ExpectFits(t, at + " camera hint " + std::to_string(i));
        checked += static_cast<int>(texts.size());
        ExpectOnScreen(panel, w, h, at);
        Button* skip = panel->GetComponentInChildren<Button>();
        ASSERT_NE(skip, nullptr);
        // Only the largest size stands for the phone, so the touch size is not asked of the two
        // smaller screens.
        if (w == 2340) {
          const Rect r = ScreenRect(RectOf(skip->gameObject()));
          EXPECT_GE(r.height, minTouch) << at << ": the skip control is under 9 mm on the phone";
          EXPECT_GE(r.width, minTouch) << at;
        }
        tm->SkipCameraTutorialStep();
        Step();
      }
      ASSERT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
      // The play hints, all at once over the HUD.
      for (const auto& hint : playHints) hint->SetActive(true);
      Step(30);
      std::vector<GameObject*> buttons;
      // Collected while the hints are showing, so the list holds the controls active at the moment
      // the overlaps are measured.
      CollectButtons(UICameraSpaceHelper::TransCnvs.get(), buttons);
      // With an empty list the overlap loop would pass without comparing anything.
      ASSERT_FALSE(buttons.empty());
      for (const auto& hint : playHints) {
        ASSERT_TRUE(hint->activeInHierarchy());
        std::vector<Text*> texts;
        CollectTexts(hint->transform(), texts);
        for (Text* t : texts) ExpectFits(t, at + " " + hint->name);
        checked += static_cast<int>(texts.size());
        ExpectOnScreen(hint.get(), w, h, at + " " + hint->name);
        const Rect r = ScreenRect(RectOf(hint.get()));
        for (GameObject* b : buttons)
          EXPECT_FALSE(r.Overlaps(ScreenRect(RectOf(b)))) << at << ": " << hint->name << " covers " << b->name;
      }
      // Hidden again so that the tooltip is measured without them and the next round starts with
      // only its camera hints.
      for (const auto& hint : playHints) hint->SetActive(false);
      // The tooltip with the longest table, its background holding all of it.
      InputInjector::MoveMouse({w * 0.5f, h * 0.5f});
      // The pointer has just been moved to the middle of the screen, (640, 360) at 1280x720, so
      // each size shows the tooltip with the pointer in the same relative place.
      tip->EnableImmediate(header, longest);
      Step(2);
      ExpectFits(tip->textHeader.get(), at + " tooltip");
      ExpectFits(tip->textDescription.get(), at + " tooltip");
      const Rect bg = ScreenRect(tip->rtBackground.get());
      const Rect text = ScreenRect(tip->rtDescription.get());
      // Only the lower edges are compared: the background has to reach at least as far down as the
      // description, give or take half a pixel.
      EXPECT_LE(bg.yMin(), text.yMin() + 0.5f) << at << ": the description hangs out of the background";
      ExpectOnScreen(tip->goTarget.get(), w, h, at + " tooltip");
      tip->Disable();
      // Header and description.
      checked += 2;
    }
  }
  // Guards against rounds that find hardly any text. The tooltip adds 2 in each of the 18 rounds,
  // 36 in all, so the hints must supply at least 115. One text in each of the eight panels would
  // give 18 * (8 + 2) = 180, which is enough.
  EXPECT_GT(checked, 150);
}

}  // namespace
}  // namespace pel::test
