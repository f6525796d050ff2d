// The authored screens in the game scene: every transition through its button or hook, and the
// layout of every screen in every language at three screen sizes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "islands/island_manager.h"
#include "persistence/save_load_manager.h"
#include "platform/i18n/localization.h"
#include "platform/render/screen.h"
#include "placement/ui_building_button.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/game_scene.h"
#include "ui/ui_canvas_manager.h"
#include "ui/screen_layout_check.h"
#include "ui/ui_scale_setting.h"

namespace pel::test {
namespace {

using S = UiCanvasManager::EUIState;

// Runs the full game scene from the menu and checks its interface in two ways. The transition test
// presses real buttons and keys and compares the canvas state with the set of elements that show;
// the layout tests put each screen up directly, let it settle and hand it to CheckShownLayout. The
// elements map links the short names used in the expected sets to the canvas fields.
class Screens : public GameScene {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which builds the scene; the first row of the transition table
    // expects the game to be still at the menu.
    playFromMenu_ = false;
    GameScene::SetUp();
    ui = UiCanvasManager::singleton.get();
    // Pairs of a name and a pointer to member, so one loop can check and collect fields of the
    // same type. An element missing from this table is invisible to Shown, and no expected set can
    // notice it.
    const std::pair<const char*, Ref<UIElement> UiCanvasManager::*> fields[] = {
        {"Menu", &UiCanvasManager::uieOverlayMenu},       {"Bar", &UiCanvasManager::uieBuildingButtons},
        {"Score", &UiCanvasManager::uieScore},            {"Island", &UiCanvasManager::uieIslandButton},
        {"Packs", &UiCanvasManager::uieBuildingChoice},   {"NewIsland", &UiCanvasManager::uieNewIslandPrompt},
        {"NewIslandSandbox", &UiCanvasManager::uieNewIslandPromptSandbox},
        {"GameOver", &UiCanvasManager::uieGameOverScreen}, {"Settings", &UiCanvasManager::uieSettings},
        {"NewGame", &UiCanvasManager::uieNewGamePrompt},  {"Mode", &UiCanvasManager::uieGameModeSelection},
        {"Sandbox", &UiCanvasManager::uieSandboxBuildingButtons}};
    for (const auto& [name, field] : fields) {
      // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the map
      // without checking for null.
      ASSERT_TRUE(ui->*field) << name;
      elements[name] = (ui->*field).get();
    }
  }
  /// Names of the elements whose content shows.
  std::set<std::string> Shown() const {
    std::set<std::string> out;
    // The first toggled object stands for the whole element. An element with no entries makes
    // at(0) throw instead of counting as hidden.
    for (const auto& [name, e] : elements)
      if (e->ObjectsToToggle.at(0).goToToggle->activeSelf()) out.insert(name);
    return out;
  }
  /// Clicks the shown button `button` of the screen `screen` (template root names).
  void Click(const std::string& screen, const std::string& button) {
    // The search starts at the screen's root because button names repeat: "No", "Back" and "Menu
    // Button" each occur on more than one screen. A failed ASSERT leaves only this helper, and the
    // caller carries on; in the table, the state check then usually stops the test.
    GameObject* root = Find(screen);
    ASSERT_NE(root, nullptr) << screen;
    GameObject* b = FindActive(root->transform(), button);
    ASSERT_NE(b, nullptr) << screen << " / " << button << " is not shown";
    // The click goes to the button's place on the screen rather than to its handler, so it takes
    // the same way as a player's press.
    ClickAt(ScreenOfUi(b));
    Step(2);
  }
  // Depth-first search that drops a hidden branch as a whole and returns the first match, or null.
  // Requiring a Button keeps a label or container with the same name from being taken.
  static GameObject* FindActive(Transform* t, const std::string& name) {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name == name && t->gameObject()->GetComponent<Button>()) return t->gameObject();
    for (Transform* c : t->children())
      if (GameObject* go = FindActive(c, name)) return go;
    return nullptr;
  }

  UiCanvasManager* ui = nullptr;
  std::map<std::string, UIElement*> elements;
};

// The rows form one long session: each starts in the state the row before it left. Moving, adding
// or removing a row therefore changes what the later ones start from.
TEST_F(Screens, EveryTransitionFromItsTriggerShowsItsElements) {
  using Set = std::set<std::string>;
  const Set menu{"Menu"}, play{"Score", "Island", "Bar"};
  struct Row {
    const char* trigger;
    std::function<void()> act;
    S state;
    Set shown;
  };
  // Wraps a click for later, since the table is built before any row runs. The two names are
  // string literals, so keeping the bare pointers is enough.
  auto click = [this](const char* s, const char* b) { return [=, this] { Click(s, b); }; };
  // Some rows expect nothing to change, such as Escape while picking or after game over. Leaving
  // screenshot mode leads back to where it was entered, once the menu and once the game over
  // screen. Rows that start a new game or switch modes raise eventOnTransitionEnd by hand to bring
  // the transition to its end.
  const Row rows[] = {
      {"start: pre-game", [] {}, S::MenuNoCurrent, menu},
      {"Play", click("Menu", "Play"), S::InGamePlaying, play},
      {"HUD menu button", click("HUD Score", "Menu Button"), S::MenuWithCurrent, menu},
      {"Continue", click("Menu", "Continue"), S::InGamePlaying, play},
      {"Escape in play", [] { PressKey(KeyCode::Escape); }, S::MenuWithCurrent, menu},
      {"Escape in the menu", [] { PressKey(KeyCode::Escape); }, S::InGamePlaying, play},
      {"New island button (travel open)", [this] { gm->bNextIslandAvailable = true; Step(); Click("HUD Island Button", "New Island"); }, S::InGameNewIslandPrompt, {"NewIsland"}},
      {"Stay", click("New Island Prompt", "No"), S::InGamePlaying, play},
      {"pack choice shown", [this] { ui->ToPickBuilding(); Step(); }, S::InGamePicking, {"Packs", "Bar"}},
      {"Escape while picking", [] { PressKey(KeyCode::Escape); }, S::InGamePicking, {"Packs", "Bar"}},
      {"a choice made", [this] { ui->ToStartMatch(); Step(); }, S::InGamePlaying, play},
      {"HUD menu again", click("HUD Score", "Menu Button"), S::MenuWithCurrent, menu},
      {"New Game", click("Menu", "New Game"), S::NewGamePrompt, {"NewGame"}},
      {"Cancel", click("New Game Prompt", "No"), S::MenuWithCurrent, menu},
      {"Mode", click("Menu", "Mode"), S::GameModeSelection, {"Mode"}},
      {"Back", click("Mode Selection", "Back"), S::MenuWithCurrent, menu},
      {"Settings", click("Menu", "Settings"), S::Settings, {"Settings"}},
      {"Settings back", click("Settings", "Back"), S::MenuWithCurrent, menu},
      {"Screenshot", click("Menu", "Screenshot"), S::ScreenshotMode, {}},
      {"Show interface", click("Screenshot Mode", "Show Interface"), S::MenuWithCurrent, menu},
      {"Mode, Normal (nothing built)", [this] { Click("Menu", "Mode"); Click("Mode Selection", "Normal"); }, S::InGamePlaying, play},
      {"Menu, Mode, Sandbox (nothing built: same island)",
       [this] { Click("HUD Score", "Menu Button"); Click("Menu", "Mode"); Click("Mode Selection", "Sandbox"); }, S::InGamePlaying,
       {"Sandbox"}},
      {"sandbox new island", [this] { ui->ToNewIslandPrompt(); Step(); }, S::InGameNewIslandPrompt, {"NewIslandSandbox"}},
      {"sandbox stay", click("New Island Prompt Sandbox", "No"), S::InGamePlaying, {"Sandbox"}},
      {"sandbox HUD menu", click("HUD Sandbox", "Menu Button"), S::MenuWithCurrent, menu},
      {"back to normal", [this] { Click("Menu", "Mode"); Click("Mode Selection", "Normal"); SaveLoadManager::singleton->eventOnTransitionEnd.Invoke(); Step(); },
       S::InGamePlaying, play},
      {"game over", [this] { gm->SetGameState(LocalGameManager::EGameState::GameOver); Step(); }, S::GameOver, {"GameOver"}},
      {"Escape after game over", [] { PressKey(KeyCode::Escape); }, S::GameOver, {"GameOver"}},
      {"Look around", click("Game Over", "Look"), S::ScreenshotMode, {}},
      {"Escape in screenshot mode", [] { PressKey(KeyCode::Escape); }, S::GameOver, {"GameOver"}},
      {"New game after game over", click("Game Over", "New Game"), S::InGameTransition, {}},
      {"new game loaded", [] { SaveLoadManager::singleton->eventOnTransitionEnd.Invoke(); Step(); }, S::InGamePlaying, play},
      {"transition ends outside a round", [this] { gm->eGameState = LocalGameManager::EGameState::PreGame; ui->OutOfTransition(); Step(); },
       S::MenuNoCurrent, menu},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.trigger);
    r.act();
    // Fatal, because the later rows would only fail in turn from a wrong state; the checks below
    // it merely report and go on.
    ASSERT_EQ(ui->UIState(), r.state);
    EXPECT_EQ(Shown(), r.shown);
    // The screenshot panel and the two menu variants aren't in the elements map, so they are
    // checked through their own objects.
    EXPECT_EQ(Find("Screenshot Mode")->activeSelf(), r.state == S::ScreenshotMode);
    // The variants are compared only while the menu is up, as which one is switched on doesn't
    // matter behind other screens.
    if (r.state == S::MenuNoCurrent || r.state == S::MenuWithCurrent) {
      EXPECT_EQ(Find("With Current Game")->activeSelf(), r.state == S::MenuWithCurrent);
      EXPECT_EQ(Find("No Current Game")->activeSelf(), r.state == S::MenuNoCurrent);
    }
  }
}

TEST_F(Screens, EveryScreenFitsInEveryLanguageAtEverySize) {
  std::vector<LayoutShot> shots = PlayAndMenuShots();
  shots.push_back({"settings", S::Settings, LocalGameManager::EGameMode::Default});
  shots.push_back({"screenshot", S::ScreenshotMode, LocalGameManager::EGameMode::Default});
  // The width of 2340 is also what turns on the touch-size check in CheckShownLayout.
  const std::pair<int, int> sizes[] = {{800, 480}, {1280, 720}, {2340, 1080}};
  Transform* canvas = UICameraSpaceHelper::TransCnvs.get();
  ASSERT_NE(canvas, nullptr);
  // Shared by all passes: 3 languages * 3 sizes * 12 screens make 108 layouts. The totals at the
  // end keep the test from passing when hardly anything was shown.
  LayoutCounts counts;
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    for (const auto& [w, h] : sizes) {
      InputInjector::SetScreenSize(w, h);
      for (const LayoutShot& s : shots) {
        SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h) + " " + s.name);
        // The mode is set before the state, because the same state shows different elements in
        // normal and sandbox play.
        gm->SetGameMode(s.mode);
        ui->SetUIState(s.state);
        if (s.state == S::ScreenshotMode) ui->ToScreenshotMode();
        Step(40);  // shown and scaled in: the settled layout
        CheckShownLayout(canvas, w, h, s.state != S::ScreenshotMode, counts);
        // Leaves screenshot mode again, so that the next screen is laid out with the interface
        // back.
        if (s.state == S::ScreenshotMode) ui->ToggleMenu();
      }
    }
  }
  EXPECT_GT(counts.texts, 300);
  EXPECT_GT(counts.buttons, 200);
  // The language is global, so it is put back for whatever runs next.
  Localization::SetCurrentLanguage("English");
}

TEST_F(Screens, ThePanelsOverTheMenuFitAndSpeakEveryLanguageAtEverySizeAndScale) {
  IslandManager* im = IslandManager::singleton.get();
  // The loops below use all three without further checks.
  ASSERT_TRUE(im && im->ChoiceIsland && ui->uieLeaderboard);
  // open brings the panel up and root finds it when called, not when the table is built. A null
  // titleTerm means the panel's title isn't compared.
  struct Panel {
    const char* name;
    std::function<void()> open;
    std::function<Transform*()> root;
    const char* titleTerm;
  };
  const Panel panels[] = {
      {"island choice", [this] { Click("Menu", "Islands"); }, [im] { return im->ChoiceIsland->transform(); },
       "Screens/Island Choice/Title"},
      // Its button shows only with a leaderboard service; the screen itself is the same.
      {"leaderboard", [this] { ui->ToLeaderboard(); }, [this] { return ui->uieLeaderboard->transform(); }, nullptr}};
  const std::pair<int, int> sizes[] = {{800, 480}, {1280, 720}, {2340, 1080}, {1024, 768}};
  LayoutCounts counts;
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    for (const float scale : {1.0f, UIScaleSetting::kMax})
      for (const auto& [w, h] : sizes)
        for (const Panel& p : panels) {
          SCOPED_TRACE(std::string(p.name) + " " + language + " " + std::to_string(w) + "x" + std::to_string(h) +
                       " at " + std::to_string(scale));
          // Scale and size change first, then the menu is shown and given 40 frames to settle,
          // since the island panel is opened by a click on a menu button that must already be in
          // its final place.
          UIScaleSetting::Apply(scale);
          InputInjector::SetScreenSize(w, h);
          ui->ToMenuNoCurrent();
          Step(40);
          p.open();
          Step(40);
          // Only the panel's own subtree is checked; the menu beneath it may still be active and
          // would count as overlapping buttons.
          CheckShownLayout(p.root(), w, h, true, counts);
          if (!p.titleTerm) continue;
          const Text* title = FindUnder(p.root(), "Title")->GetComponent<Text>();
          EXPECT_EQ(title->text, Localization::Get(p.titleTerm));
          // If a translation were missing and fell back to English, both sides of the check above
          // would agree; this one would not.
          if (std::string(language) != "English") EXPECT_NE(title->text, "Choose an island");
          // The island choice lies over the menu, so it is closed by hand before the next panel
          // opens. The leaderboard skips this line and is left through ToMenuNoCurrent in the next
          // pass.
          im->ChoiceIsland->SetActive(false);
        }
  }
  // 3 languages * 2 scales * 4 sizes * 2 panels are 48 checks, so this asks for more than ten
  // buttons per check on average.
  EXPECT_GT(counts.buttons, 500);
  UIScaleSetting::Apply(1);
  Localization::SetCurrentLanguage("English");
}

}  // namespace
}  // namespace pel::test
