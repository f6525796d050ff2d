// Pictures of every settings tab in every language, drawn through the windowed driver's frame (under
// Xvfb when there is no display), reached from the main menu with clicks. The PNGs stay in
// test-output/settings_screenshots; the checks read the same pixels.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/i18n/localization.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "support/window_scene.h"
#include "ui/ui_scale_setting.h"
#include "ui/ui_selector.h"
#include "ui/ui_settings_menu.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
using S = UiCanvasManager::EUIState;

class SettingsScreenshots : public WindowScene {
 protected:
  const char* Folder() const override { return "settings_screenshots"; }
  void SetUp() override {
    playFromMenu_ = false;
    WindowScene::SetUp();
  }
  void ClickNamed(const std::string& name) {
    GameObject* go = Find(name);
    ASSERT_TRUE(go && go->activeInHierarchy()) << name;
    ClickAt(ScreenOfUi(go));
  }
};

TEST_F(SettingsScreenshots, EveryTabInEveryLanguage) {
  const char* tabs[] = {"Gameplay Tab", "Video Tab", "Audio Tab", "Controls Tab", "Credits Tab"};
  const char* files[] = {"gameplay", "video", "audio", "controls", "credits"};
  const char* codes[] = {"en", "de", "zh"};
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("SettingsScreenshots.*", &log)) << "see " << log;
    for (const char* code : codes)
      for (const char* f : files) EXPECT_TRUE(fs::exists(Dir() / (std::string(f) + "_" + code + ".png"))) << f << " " << code;
    EXPECT_TRUE(fs::exists(Dir() / "controls_listening_de.png"));
    EXPECT_TRUE(fs::exists(Dir() / "gameplay_hint_en.png"));
    EXPECT_TRUE(fs::exists(Dir() / "controls_150_de.png"));
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  GameObject* open = FindUnder(Find("Menu")->transform(), "Settings");
  ASSERT_TRUE(open && open->activeInHierarchy());
  ClickAt(ScreenOfUi(open));
  Step(30);
  ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::Settings);
  UISettingsMenu* menu = FindObjectsOfType<UISettingsMenu>().at(0);
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    const std::string code = Localization::CurrentLanguageCode();
    for (size_t i = 0; i < std::size(tabs); ++i) {
      SCOPED_TRACE(std::string(files[i]) + " " + code);
      ClickNamed(tabs[i]);
      EXPECT_EQ(static_cast<size_t>(menu->state), i);
      Step(30);  // the background has grown to the page
      const Picture p = Shoot(std::string(files[i]) + "_" + code + ".png");
      // The selected tab is drawn in its own colour.
      const Vector2 tab = ScreenOfUi(Find(tabs[i]));
      const Color sel = menu->colSelected;
      EXPECT_GT(p.Count(tab + Vector2(-60, -35), 3, [&](const Vector3& c) {
        return std::abs(c.r - sel.r) < 0.15f && std::abs(c.g - sel.g) < 0.15f && std::abs(c.b - sel.b) < 0.15f;
      }), 20) << "the selected tab stands out";
      if (std::string(files[i]) == "video") {
        // The display's own mode is offered and shown, even where it leaves its rate unspecified.
        const UISelector* modes = FindUnder(Find("Resolution Row")->transform(), "Selector")->GetComponent<UISelector>();
        const Resolution now = Screen::currentResolution();
        EXPECT_FALSE(modes->options.empty());
        EXPECT_EQ(modes->display->text, std::to_string(now.width) + "x" + std::to_string(now.height) + " @" +
                                            std::to_string(now.refreshRate) + "hz");
      }
      if (std::string(files[i]) == "gameplay" && code == "en") {
        // A setting's hint once the pointer has rested on it.
        InputInjector::MoveMouse(ScreenOfUi(Find("Drag Row")));
        Step(90);
        Shoot("gameplay_hint_en.png");
        InputInjector::MoveMouse({5, 5});
        Step(2);
      }
      if (std::string(files[i]) == "controls") {
        // Waiting for the new key of the first row's first slot; Escape cancels.
        ClickAt(ScreenOfUi(FindUnder(Find("Binding Row 1")->transform(), "Slot 1")));
        Step(2);
        Shoot("controls_listening_" + code + ".png");
        PressKey(KeyCode::Escape);
        Step(2);
        EXPECT_FALSE(Find("Listening")->activeInHierarchy());
      }
    }
  }
  // The largest interface size, in the longest language.
  ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
  UIScaleSetting::Apply(UIScaleSetting::kMax);
  for (const char* tab : {"Gameplay Tab", "Controls Tab"}) {
    ClickNamed(tab);
    Step(30);
    Shoot(std::string(tab == std::string("Gameplay Tab") ? "gameplay" : "controls") + "_150_de.png");
  }
  // The menu at both ends of the scale: the largest grows it half as large again, the smallest
  // leaves more room around it.
  ClickNamed("Back");
  Step(30);
  Shoot("menu_150_de.png");
  UIScaleSetting::Apply(UIScaleSetting::kMin);
  Step(30);
  Shoot("menu_75_de.png");
  UIScaleSetting::Apply(1);
  Step(30);
  Shoot("menu_100_de.png");
  Localization::SetCurrentLanguage("English");
}

}  // namespace
}  // namespace pel::test
