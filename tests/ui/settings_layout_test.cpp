// The screens' layout check rerun after each language is chosen in the settings menu: every
// screen and every settings tab, at three screen sizes, and the settings at the largest UI scale.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/i18n/localization.h"
#include "platform/storage/storage.h"
#include "platform/ui/canvas_scaler.h"
#include "support/game_scene.h"
#include "support/test_data_folder.h"
#include "ui/screen_layout_check.h"
#include "ui/ui_settings_menu.h"
#include "ui/ui_scale_setting.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
using S = UiCanvasManager::EUIState;

class SettingsLayout : public GameScene {
 protected:
  void SetUp() override {
    dir_ = fs::path(PELVORIN_TEST_OUTPUT) / "settings_layout";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Storage::SetDataFolder(dir_);
    playFromMenu_ = false;
    GameScene::SetUp();
  }
  void TearDown() override {
    GameScene::TearDown();
    Storage::SetDataFolder(TestDataFolder());
  }
  static GameObject* Shown(const std::string& parent, const std::string& child) {
    GameObject* p = Find(parent);
    GameObject* c = p && p->activeInHierarchy() ? FindUnder(p->transform(), child) : nullptr;
    return c && c->activeInHierarchy() ? c : nullptr;
  }
  void Click(const std::string& parent, const std::string& child) {
    GameObject* go = Shown(parent, child);
    ASSERT_NE(go, nullptr) << parent << " / " << child;
    ClickAt(ScreenOfUi(go));
    Step();
  }
  /// Through the menu: Settings, the language arrows until `language` is current.
  void ChooseLanguage(const std::string& language) {
    UiCanvasManager::singleton->ToMenuNoCurrent();
    Step(30);
    Click("Menu", "Settings");
    Step(2);
    Click("Settings Content", "Gameplay Tab");
    for (int i = 0; i < 4 && Localization::CurrentLanguage() != language; ++i) Click("Language Row", "Next");
    ASSERT_EQ(Localization::CurrentLanguage(), language);
    Step(2);
  }
  void ShowSettings() {
    if (UiCanvasManager::singleton->UIState() == S::Settings) return;
    UiCanvasManager::singleton->ToSettings();
    Step(2);
  }
  fs::path dir_;
};

TEST_F(SettingsLayout, EveryScreenAndTabFitsInEveryLanguageChosenInTheMenu) {
  struct Shot {
    const char* name;
    S state;
    LocalGameManager::EGameMode mode;
  };
  const auto D = LocalGameManager::EGameMode::Default, B = LocalGameManager::EGameMode::Sandbox;
  const Shot shots[] = {{"menu", S::MenuNoCurrent, D},        {"menu with game", S::MenuWithCurrent, D},
                        {"play", S::InGamePlaying, D},        {"sandbox play", S::InGamePlaying, B},
                        {"pack choice", S::InGamePicking, D}, {"new island", S::InGameNewIslandPrompt, D},
                        {"new island sandbox", S::InGameNewIslandPrompt, B}, {"game over", S::GameOver, D},
                        {"new game", S::NewGamePrompt, D},    {"mode", S::GameModeSelection, D}};
  const char* tabs[] = {"Gameplay Tab", "Video Tab", "Audio Tab", "Controls Tab", "Credits Tab"};
  const std::pair<int, int> sizes[] = {{800, 480}, {1280, 720}, {2340, 1080}};
  Transform* canvas = UICameraSpaceHelper::TransCnvs.get();
  ASSERT_NE(canvas, nullptr);
  LayoutCounts counts;
  for (const char* language : {"German", "Chinese", "English"}) {
    InputInjector::SetScreenSize(1280, 720);
    ChooseLanguage(language);
    for (const auto& [w, h] : sizes) {
      InputInjector::SetScreenSize(w, h);
      for (const char* tab : tabs) {
        SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h) + " settings " + tab);
        ShowSettings();
        Click("Settings Content", tab);
        Step(30);
        CheckShownLayout(canvas, w, h, true, counts);
        // Every controls page.
        if (std::string(tab) == "Controls Tab")
          for (int page = 1; page < 4; ++page) {
            Click("Settings Content", "Next Page");
            Step(2);
            CheckShownLayout(canvas, w, h, true, counts);
          }
      }
      for (const Shot& s : shots) {
        SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h) + " " + s.name);
        gm->SetGameMode(s.mode);
        UiCanvasManager::singleton->SetUIState(s.state);
        Step(40);
        CheckShownLayout(canvas, w, h, true, counts);
      }
      gm->SetGameMode(D);
    }
    // The largest UI scale keeps the settings on a small screen.
    InputInjector::SetScreenSize(800, 480);
    UIScaleSetting::Apply(UIScaleSetting::kMax);
    for (const char* tab : tabs) {
      SCOPED_TRACE(std::string(language) + " at 150 % settings " + tab);
      ShowSettings();
      Click("Settings Content", tab);
      Step(30);
      CheckShownLayout(canvas, 800, 480, true, counts);
    }
    UIScaleSetting::Apply(1);
  }
  EXPECT_EQ(FindObjectsOfType<UISettingsMenu>().at(0)->state, UISettingsMenu::SettingsState::Credits);
  EXPECT_GT(counts.texts, 1500);
  EXPECT_GT(counts.buttons, 800);
}

}  // namespace
}  // namespace pel::test
