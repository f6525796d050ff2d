// The authored screens in the game scene: every transition through its button or hook, and the
// layout of every screen in every language at three screen sizes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "persistence/save_load_manager.h"
#include "platform/i18n/localization.h"
#include "platform/render/screen.h"
#include "placement/ui_building_button.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/game_scene.h"
#include "ui/ui_canvas_manager.h"

namespace pel::test {
namespace {

using S = UiCanvasManager::EUIState;

class Screens : public GameScene {
 protected:
  void SetUp() override {
    playFromMenu_ = false;
    GameScene::SetUp();
    ui = UiCanvasManager::singleton.get();
    const std::pair<const char*, Ref<UIElement> UiCanvasManager::*> fields[] = {
        {"Menu", &UiCanvasManager::uieOverlayMenu},       {"Bar", &UiCanvasManager::uieBuildingButtons},
        {"Score", &UiCanvasManager::uieScore},            {"Island", &UiCanvasManager::uieIslandButton},
        {"Packs", &UiCanvasManager::uieBuildingChoice},   {"NewIsland", &UiCanvasManager::uieNewIslandPrompt},
        {"NewIslandSandbox", &UiCanvasManager::uieNewIslandPromptSandbox},
        {"GameOver", &UiCanvasManager::uieGameOverScreen}, {"Settings", &UiCanvasManager::uieSettings},
        {"NewGame", &UiCanvasManager::uieNewGamePrompt},  {"Mode", &UiCanvasManager::uieGameModeSelection},
        {"Sandbox", &UiCanvasManager::uieSandboxBuildingButtons}};
    for (const auto& [name, field] : fields) {
      ASSERT_TRUE(ui->*field) << name;
      elements[name] = (ui->*field).get();
    }
  }
  /// Names of the elements whose content shows.
  std::set<std::string> Shown() const {
    std::set<std::string> out;
    for (const auto& [name, e] : elements)
      if (e->ObjectsToToggle.at(0).goToToggle->activeSelf()) out.insert(name);
    return out;
  }
  /// Clicks the shown button `button` of the screen `screen` (template root names).
  void Click(const std::string& screen, const std::string& button) {
    GameObject* root = Find(screen);
    ASSERT_NE(root, nullptr) << screen;
    GameObject* b = FindActive(root->transform(), button);
    ASSERT_NE(b, nullptr) << screen << " / " << button << " is not shown";
    ClickAt(ScreenOfUi(b));
    Step(2);
  }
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

TEST_F(Screens, EveryTransitionFromItsTriggerShowsItsElements) {
  using Set = std::set<std::string>;
  const Set menu{"Menu"}, play{"Score", "Island", "Bar"};
  struct Row {
    const char* trigger;
    std::function<void()> act;
    S state;
    Set shown;
  };
  auto click = [this](const char* s, const char* b) { return [=, this] { Click(s, b); }; };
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
    ASSERT_EQ(ui->UIState(), r.state);
    EXPECT_EQ(Shown(), r.shown);
    EXPECT_EQ(Find("Screenshot Mode")->activeSelf(), r.state == S::ScreenshotMode);
    if (r.state == S::MenuNoCurrent || r.state == S::MenuWithCurrent) {
      EXPECT_EQ(Find("With Current Game")->activeSelf(), r.state == S::MenuWithCurrent);
      EXPECT_EQ(Find("No Current Game")->activeSelf(), r.state == S::MenuNoCurrent);
    }
  }
}

// Laid-out rects in screen pixels.
Rect ScreenRect(const RectTransform* rt) {
  Vector3 c[4];
  rt->GetWorldCorners(c);
  const Vector3 a = UICameraSpaceHelper::CanvasPointToScreenPoint(c[0]);
  const Vector3 b = UICameraSpaceHelper::CanvasPointToScreenPoint(c[2]);
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
/// Shown texts and pressables (plain buttons and building buttons).
void Collect(Transform* t, std::vector<Text*>& texts, std::vector<Component*>& buttons) {
  if (!t->gameObject()->activeInHierarchy()) return;
  if (Text* x = t->gameObject()->GetComponent<Text>(); x && x->enabled()) texts.push_back(x);
  if (Button* b = t->gameObject()->GetComponent<Button>(); b && b->enabled()) buttons.push_back(b);
  if (UiBuildingButton* b = t->gameObject()->GetComponent<UiBuildingButton>(); b && b->enabled()) buttons.push_back(b);
  for (Transform* c : t->children()) Collect(c, texts, buttons);
}

TEST_F(Screens, EveryScreenFitsInEveryLanguageAtEverySize) {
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
                        {"new game", S::NewGamePrompt, D},    {"mode", S::GameModeSelection, D},
                        {"settings", S::Settings, D},         {"screenshot", S::ScreenshotMode, D}};
  const std::pair<int, int> sizes[] = {{800, 480}, {1280, 720}, {2340, 1080}};
  const float phoneDpi = 400;  // a 6.4-inch 2340 x 1080 phone
  const float minTouch = 9.0f / 25.4f * phoneDpi;
  Transform* canvas = UICameraSpaceHelper::TransCnvs.get();
  ASSERT_NE(canvas, nullptr);
  int checkedTexts = 0, checkedButtons = 0;
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    for (const auto& [w, h] : sizes) {
      InputInjector::SetScreenSize(w, h);
      for (const Shot& s : shots) {
        SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h) + " " + s.name);
        gm->SetGameMode(s.mode);
        ui->SetUIState(s.state);
        if (s.state == S::ScreenshotMode) ui->ToScreenshotMode();
        Step(40);  // shown and scaled in: the settled layout
        std::vector<Text*> texts;
        std::vector<Component*> buttons;
        Collect(canvas, texts, buttons);
        if (s.state != S::ScreenshotMode) {
          EXPECT_FALSE(buttons.empty());
        }
        for (Text* t : texts) {
          if (t->text.empty()) continue;
          const std::string who = t->gameObject()->name + " \"" + t->text + "\"";
          const Rect r = t->rectTransform()->rect();
          const Rect b = t->layout().bounds;
          EXPECT_GE(b.xMin(), r.xMin() - 1) << who << " overflows left";
          EXPECT_LE(b.xMax(), r.xMax() + 1) << who << " overflows right";
          EXPECT_GE(b.yMin(), r.yMin() - 1) << who << " overflows below";
          EXPECT_LE(b.yMax(), r.yMax() + 1) << who << " overflows above";
          EXPECT_GE(t->fontSize, 14) << who;
          if (t->font.find("Light") != std::string::npos) {
            EXPECT_GE(t->fontSize, 40) << who << ": Light only for large values";
          }
          ++checkedTexts;
        }
        std::vector<Rect> rects;
        for (Component* b : buttons) {
          const Rect r = ScreenRect(dynamic_cast<RectTransform*>(b->transform()));
          const std::string who = b->gameObject()->name;
          EXPECT_GE(r.xMin(), -0.5f) << who << " leaves the screen";
          EXPECT_GE(r.yMin(), -0.5f) << who << " leaves the screen";
          EXPECT_LE(r.xMax(), w + 0.5f) << who << " leaves the screen";
          EXPECT_LE(r.yMax(), h + 0.5f) << who << " leaves the screen";
          if (w == 2340) {
            EXPECT_GE(r.width, minTouch) << who << " is under 9 mm on the phone";
            EXPECT_GE(r.height, minTouch) << who << " is under 9 mm on the phone";
          }
          for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(rects[i].Overlaps(r)) << who << " overlaps " << buttons[i]->gameObject()->name;
          rects.push_back(r);
          ++checkedButtons;
        }
        if (s.state == S::ScreenshotMode) ui->ToggleMenu();
      }
    }
  }
  EXPECT_GT(checkedTexts, 300);
  EXPECT_GT(checkedButtons, 200);
  Localization::SetCurrentLanguage("English");
}

}  // namespace
}  // namespace pel::test
