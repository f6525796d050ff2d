// The screens' layout check rerun after each language is chosen in the settings menu: every
// screen and every settings tab, at four screen sizes, as authored and at the smallest and largest UI scale.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>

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

/// No shown label lies over a button it does not belong to (the larger UI scale moves them together).
void CheckNoLabelOverAnotherButton(Transform* canvas) {
  std::vector<Text*> texts;
  std::vector<Component*> buttons;
  Collect(canvas, texts, buttons);
  for (Text* t : texts) {
    // An empty text draws nothing, so its rectangle may lie anywhere.
    if (t->text.empty()) continue;
    const Rect tr = ScreenRect(t->rectTransform());
    // A button's own caption lies over it by design, so labels below the button in the hierarchy
    // are passed over. Any other overlap is reported with both names.
    for (Component* b : buttons)
      if (!t->transform()->IsChildOf(b->transform()))
        EXPECT_FALSE(ScreenRect(dynamic_cast<RectTransform*>(b->transform())).Overlaps(tr))
            << t->gameObject()->name << " lies over " << b->gameObject()->name;
  }
}

// Runs the game scene on a data folder of its own, so a language chosen here does not reach the
// folder the other tests share.
class SettingsLayout : public GameScene {
 protected:
  // The folder is emptied and set, and playFromMenu_ cleared, before the base set-up, so that the
  // scene starts with them and with no stored settings.
  void SetUp() override {
    dir_ = fs::path(PELVORIN_TEST_OUTPUT) / "settings_layout";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Storage::SetDataFolder(dir_);
    playFromMenu_ = false;
    GameScene::SetUp();
  }
  // The scene goes first, while the folder is still this test's own; after that the shared test
  // folder is put back.
  void TearDown() override {
    GameScene::TearDown();
    Storage::SetDataFolder(TestDataFolder());
  }
  // Gives null when the parent or the child is missing or hidden, so a control on a closed tab
  // cannot be clicked by mistake.
  static GameObject* Shown(const std::string& parent, const std::string& child) {
    GameObject* p = Find(parent);
    GameObject* c = p && p->activeInHierarchy() ? FindUnder(p->transform(), child) : nullptr;
    return c && c->activeInHierarchy() ? c : nullptr;
  }
  // A failed ASSERT_NE leaves Click but not its caller, which goes on with its next line; the
  // message with parent and child names the click that found nothing.
  void Click(const std::string& parent, const std::string& child) {
    GameObject* go = Shown(parent, child);
    ASSERT_NE(go, nullptr) << parent << " / " << child;
    ClickAt(ScreenOfUi(go));
    Step();
  }
  /// Through the menu: Settings, the language arrows until `language` is current.
  void ChooseLanguage(const std::string& language) {
    // Whatever screen was up before, this leads to the menu without a round, where the Settings
    // button is looked for. The steps let that screen settle.
    UiCanvasManager::singleton->ToMenuNoCurrent();
    Step(30);
    Click("Menu", "Settings");
    Step(2);
    Click("Settings Content", "Gameplay Tab");
    // Stops as soon as the language is current, so none is clicked when it already is. The arrows
    // wrap, and the limit of four keeps a language that is never reached from looping forever; the
    // ASSERT below then fails.
    for (int i = 0; i < 4 && Localization::CurrentLanguage() != language; ++i) Click("Language Row", "Next");
    ASSERT_EQ(Localization::CurrentLanguage(), language);
    Step(2);
  }
  /// Each play and menu screen in its mode, settled, through both layout checks; back to Default.
  void CheckShots(const std::vector<LayoutShot>& shots, const std::string& at, int w, int h, LayoutCounts& counts) {
    Transform* canvas = UICameraSpaceHelper::TransCnvs.get();
    for (const LayoutShot& s : shots) {
      SCOPED_TRACE(at + " " + s.name);
      // The mode is set before the state, so the screen comes up with its mode already in force.
      gm->SetGameMode(s.mode);
      UiCanvasManager::singleton->SetUIState(s.state);
      Step(40);
      CheckShownLayout(canvas, w, h, true, counts);
      CheckNoLabelOverAnotherButton(canvas);
    }
    // Otherwise the mode of the last shot would carry on into the settings checks that follow.
    gm->SetGameMode(LocalGameManager::EGameMode::Default);
  }
  // CheckShots leaves the UI in the state of its last shot, so the settings must be opened again
  // for each size. For the further tabs of the same size this returns at once and leaves the open
  // menu alone.
  void ShowSettings() {
    if (UiCanvasManager::singleton->UIState() == S::Settings) return;
    UiCanvasManager::singleton->ToSettings();
    Step(2);
  }
  fs::path dir_;
};

TEST_F(SettingsLayout, EveryScreenAndTabFitsInEveryLanguageChosenInTheMenu) {
  const std::vector<LayoutShot> shots = PlayAndMenuShots();
  const char* tabs[] = {"Gameplay Tab", "Video Tab", "Audio Tab", "Controls Tab", "Credits Tab"};
  const std::pair<int, int> sizes[] = {{800, 480}, {1024, 768}, {1280, 720}, {2340, 1080}};
  Transform* canvas = UICameraSpaceHelper::TransCnvs.get();
  ASSERT_NE(canvas, nullptr);
  // One count for the whole test; the totals at the end show that the checks had something to look
  // at.
  LayoutCounts counts;
  for (const char* language : {"German", "Chinese", "English"}) {
    // The last pass ends at another screen size, so each language is chosen at the same 1280 x
    // 720.
    InputInjector::SetScreenSize(1280, 720);
    ChooseLanguage(language);
    for (const auto& [w, h] : sizes) {
      InputInjector::SetScreenSize(w, h);
      for (const char* tab : tabs) {
        SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h) + " settings " + tab);
        ShowSettings();
        Click("Settings Content", tab);
        // Gives the background time to grow or shrink to the tab's size; measuring during that
        // animation would judge sizes that do not last.
        Step(30);
        CheckShownLayout(canvas, w, h, true, counts);
        // Every controls page.
        if (std::string(tab) == "Controls Tab")
          for (int page = 1; page < 4; ++page) {
            // Three clicks after the page checked above, so four page views are checked for each
            // screen size.
            Click("Settings Content", "Next Page");
            Step(2);
            CheckShownLayout(canvas, w, h, true, counts);
          }
      }
      CheckShots(shots, std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h), w, h, counts);
    }
    // The smallest and the largest UI scale keep every screen whole, the settings included. (The
    // smallest is the player's own choice against the phone's touch size, so it is checked on the
    // desktop sizes.)
    for (const float scale : {UIScaleSetting::kMin, UIScaleSetting::kMax})
    for (const auto& [w, h] : sizes) {
      if (scale < 1 && w == 2340) continue;
      UIScaleSetting::Apply(scale);
      InputInjector::SetScreenSize(w, h);
      for (const char* tab : tabs) {
        // The scale is written as a percentage: 0.75 gives 75 and 1.5 gives 150.
        SCOPED_TRACE(std::string(language) + " at " + std::to_string(static_cast<int>(scale * 100)) + " % " + std::to_string(w) + "x" + std::to_string(h) + " settings " + tab);
        ShowSettings();
        Click("Settings Content", tab);
        Step(30);
        CheckShownLayout(canvas, w, h, true, counts);
      }
      CheckShots(shots,
                 std::string(language) + " at " + std::to_string(static_cast<int>(scale * 100)) + " % " +
                     std::to_string(w) + "x" + std::to_string(h),
                 w, h, counts);
    }
    // The scale is static and outlives the loop. The next language begins with the pass at the
    // authored scale, which needs 1 again.
    UIScaleSetting::Apply(1);
  }
  ShowSettings();
  ASSERT_EQ(FindObjectsOfType<UISettingsMenu>().size(), 1u);
  // Credits was the last tab clicked. The other screens were shown since, so this also checks that
  // the menu keeps its tab when it is reopened.
  EXPECT_EQ(FindObjectsOfType<UISettingsMenu>().at(0)->state, UISettingsMenu::SettingsState::Credits);
  // A check that collects nothing finds no fault, so these floors fail the test if screens came up
  // empty.
  EXPECT_GT(counts.texts, 1500);
  EXPECT_GT(counts.buttons, 800);
}

TEST_F(SettingsLayout, NoSettingsLabelStaysInEnglishInAnotherLanguage) {
  // Names, key names, counts and the anti-aliasing options read the same in every language.
  const std::set<std::string> neutral = {"Pelvorin", "No AA", "2xAA", "4xAA", "8xAA", "Ultra", "Esc",
                                         "Open Sans (Apache License 2.0), Droid Sans Fallback (Apache License 2.0)",
                                         "SDL2, OpenAL Soft, GLM, nlohmann/json, stb"};
  // Texts with fewer than three letters are passed over: numbers, percentages, short key names.
  // "Esc" has exactly three, so it needs its place in the set. The "hz" test covers the resolution
  // options.
  auto isNeutral = [&](const std::string& t) {
    int letters = 0;  // Latin and CJK letters; arrows and dashes are not
    for (size_t i = 0; i < t.size();) {
      const unsigned char c = static_cast<unsigned char>(t[i]);
      // The lead byte tells the length of the UTF-8 sequence, and the mask below keeps its payload
      // bits: 0x7F >> 3 is 0x0F for three bytes. E4 B8 AD becomes 0x4E2D, which counts as a
      // letter; the dash E2 80 93 becomes 0x2013, which does not.
      const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      uint32_t cp = len == 1 ? c : c & (0x7F >> len);
      // The bound on i + k keeps a sequence cut off at the end of the string from being read past
      // it.
      for (int k = 1; k < len && i + k < t.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
      // isalpha gets ASCII values alone; anything above is passed as 0 and judged by the two
      // ranges instead.
      letters += std::isalpha(static_cast<int>(cp < 0x80 ? cp : 0)) || (cp >= 0xC0 && cp < 0x250) || cp >= 0x2E80 ? 1 : 0;
      i += static_cast<size_t>(len);
    }
    return letters < 3 || neutral.count(t) > 0 || t.find("hz") != std::string::npos;
  };
  const char* tabs[] = {"Gameplay Tab", "Video Tab", "Audio Tab", "Controls Tab", "Credits Tab"};
  std::map<std::string, std::set<std::string>> english;  // tab -> shown texts
  int checked = 0;
  // English must come first: its pass fills the map that the others are compared with. In another
  // order the lookups would find empty sets and the test would pass without checking.
  for (const char* language : {"English", "German", "Chinese"}) {
    ChooseLanguage(language);
    for (const char* tab : tabs) {
      SCOPED_TRACE(std::string(language) + " " + tab);
      Click("Settings Content", tab);
      Step(3);
      std::vector<Text*> texts;
      std::vector<Component*> buttons;
      Collect(Find("Settings Content")->transform(), texts, buttons);
      for (int page = 1; std::string(tab) == "Controls Tab" && page < 4; ++page) {
        Click("Settings Content", "Next Page");
        Step(2);
        Collect(Find("Controls Page")->transform(), texts, buttons);
      }
      for (Text* t : texts) {
        if (std::string(language) == "English") {
          english[tab].insert(t->text);
        } else if (!isNeutral(t->text)) {
          // Compared with the whole English set of the same tab, so a label counts as untranslated
          // even if its text stood in another place there.
          EXPECT_EQ(english[tab].count(t->text), 0u) << t->gameObject()->name << " still reads \"" << t->text << "\"";
          ++checked;
        }
      }
    }
  }
  // Guards against a run in which the neutral filter, or hidden pages, left nothing to compare.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace pel::test
