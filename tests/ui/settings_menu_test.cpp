// The settings menu in the game scene, driven by clicks and keys: every control changes the store's
// record and the platform, closing writes the file, a restart reads it back; the tabs and their
// background; rebinding the controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "feedback/input_manager.h"
#include "persistence/game_files.h"
#include "persistence/settings_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/i18n/localization.h"
#include "platform/input/input_mapping.h"
#include "platform/render/quality_settings.h"
#include "platform/render/screen.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/game_scene.h"
#include "support/test_data_folder.h"
#include "buildings/ui_tooltip.h"
#include "services/screen_space_ao_effect.h"
#include "services/ui_show_tooltip_on_hover.h"
#include "ui/screen_layout_check.h"
#include "ui/sxui_video_resolution.h"
#include "ui/ui_input_rebinder.h"
#include "ui/ui_scale_setting.h"
#include "ui/ui_selector.h"
#include "ui/ui_settings_menu.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
using S = UiCanvasManager::EUIState;
using Data = SettingsManager::SettingsData;

// The settings menu in a running game scene, with helpers that click controls by their authored
// names. ChineseDevice and Rebinding build on it, so a change to its set-up or helpers reaches
// their tests too.
class SettingsMenu : public GameScene {
 protected:
  void SetUp() override {
    // The folder carries the name of the running test and is emptied first, so no settings file
    // from another test or an earlier run is read at the start.
    dir_ = fs::path(PELVORIN_TEST_OUTPUT) / "settings_menu" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Storage::SetDataFolder(dir_);
    playFromMenu_ = false;
    GameScene::SetUp();
  }
  // The folder is switched back after the scene is gone, so nothing the scene may still store on
  // its way out lands in the shared test folder.
  void TearDown() override {
    GameScene::TearDown();
    Storage::SetDataFolder(TestDataFolder());
  }
  /// A new start of the game on the same data folder.
  void Restart() {
    // The engine's state is dropped but the storage folder stays set, so the new start has just
    // the files to go by. Object pointers taken before this call must not be used after it.
    Engine::Reset();
    // The session before may have changed the resolution, so the new one begins at a known size.
    InputInjector::SetScreenSize(1280, 720);
    auto roots = AssetDatabase::Main().LoadScene("scenes/game");
    ASSERT_TRUE(roots) << roots.error();
    Step(3);
    WaitForTransition();  // a start runs its load inside the camera transition
    // Waits for the canvas for at most 120 steps and then goes on without a failure of its own; if
    // it never comes, the next check that needs the UI fails.
    for (int i = 0; i < 120 && !UiCanvasManager::singleton->cnvs->enabled(); ++i) Step();
  }
  // Looked up at each call instead of being kept, so the accessors also find the new objects after
  // Restart.
  static SettingsManager& Store() { return *SettingsManager::Singleton(); }
  static Data& D() { return Store().currentData; }
  // Null when the scene has no settings menu; with several, the first one found.
  static UISettingsMenu* Menu() {
    auto all = FindObjectsOfType<UISettingsMenu>();
    return all.empty() ? nullptr : all.front();
  }
  /// The shown object `child` below the shown object `parent` (names as authored).
  static GameObject* Shown(const std::string& parent, const std::string& child) {
    GameObject* p = Find(parent);
    if (!p || !p->activeInHierarchy()) return nullptr;
    // An empty child name means the parent itself, as for a row that is clicked as a whole.
    GameObject* c = child.empty() ? p : FindUnder(p->transform(), child);
    return c && c->activeInHierarchy() ? c : nullptr;
  }
  // The ASSERT ends Click alone; a test that clicks a hidden control goes on and may fail again
  // further down, so the first message is the one to read. The Step after the click lets its
  // effects run before the caller checks them.
  void Click(const std::string& parent, const std::string& child = "") {
    GameObject* go = Shown(parent, child);
    ASSERT_NE(go, nullptr) << parent << " / " << child << " is not shown";
    ClickAt(ScreenOfUi(go));
    Step();
  }
  // Needs the menu on screen, with or without a round behind it.
  void OpenSettings() {
    Click("Menu", "Settings");
    Step(2);
    ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::Settings);
  }
  // Checks just that the settings were left, since the state returned to depends on where they
  // were opened from.
  void CloseSettings() {
    Click("Settings Content", "Back");
    Step(2);
    ASSERT_NE(UiCanvasManager::singleton->UIState(), S::Settings);
  }
  /// Clicks a slider's track at a fraction of its length; returns the slider.
  Slider* ClickSlider(const std::string& row, float fraction) {
    GameObject* area = Shown(row, "Fill Area");
    // ASSERT can be used in void functions only, so this one expects and then returns null by
    // hand.
    EXPECT_NE(area, nullptr) << row;
    if (!area) return nullptr;
    Vector3 c[4];
    dynamic_cast<RectTransform*>(area->transform())->GetWorldCorners(c);
    const Vector3 a = UICameraSpaceHelper::CanvasPointToScreenPoint(c[0]);
    const Vector3 b = UICameraSpaceHelper::CanvasPointToScreenPoint(c[2]);
    // Corners 0 and 2 are opposite ones, so they give both ends of the track and its middle
    // height. With ends at 400 and 600, a fraction of 0.25 clicks at x = 450.
    ClickAt({a.x + (b.x - a.x) * fraction, (a.y + b.y) / 2});
    Step();
    // The slider's value runs to 100, so callers divide it by 100 to get the volume in the record.
    return Shown(row, "Slider")->GetComponent<Slider>();
  }
  static float Db(const char* parameter) {
    // Starts far from any level the tests expect, so a parameter that is not filled in cannot pass
    // for a real one.
    float db = 1234;
    EXPECT_TRUE(Store().audioMixer->GetFloat(parameter, db)) << parameter;
    return db;
  }

  fs::path dir_;
};

TEST_F(SettingsMenu, EveryControlWritesTheRecordAppliesItAndIsStoredOnCloseAndReadAfterARestart) {
  OpenSettings();
  // The mode in use while nothing is chosen yet. The resolution rows compare with it, and the
  // expected next mode is worked out from it.
  const Resolution before = SXUIVideoResolution::ResolutionGetBestDefault();
  // One change and its check. They are kept apart so that the loop can step the engine once
  // between them.
  struct Row {
    const char* control;
    const char* tab;
    std::function<void()> act;
    std::function<void()> check;  ///< the record and the platform right after the change
  };
  // The act lambdas put the slider values here for their checks. They live outside the rows
  // because the mixer levels are compared with them once more after the restart.
  float master = 0, world = 0, ui = 0;
  Data snapshot;
  // The rows build on one another and must keep their order: apply confirms what the row before it
  // selected, and the interface row expects music to be still off.
  const Row rows[] = {
      {"tooltips", "Gameplay Tab", [&] { Click("Tooltips Row"); },
       [] { EXPECT_FALSE(D().gameplayData.enableTooltips); }},
      {"tutorial", "Gameplay Tab", [&] { Click("Tutorial Row"); },
       [] { EXPECT_TRUE(D().gameplayData.bShowTutorial); }},
      {"camera drag", "Gameplay Tab", [&] { Click("Drag Row"); },
       [] { EXPECT_FALSE(D().gameplayData.dragCameraInBuildmode); }},
      {"language", "Gameplay Tab", [&] { Click("Language Row", "Next"); },
       [] {
         EXPECT_EQ(D().gameplayData.currentLanguage.value_or(""), "German");
         EXPECT_EQ(Localization::CurrentLanguage(), "German");
         EXPECT_EQ(Find("Gameplay Tab")->GetComponentInChildren<Text>()->text, "Spiel") << "open labels follow";
       }},
      {"ui scale", "Gameplay Tab", [&] { snapshot = D(); ClickSlider("UI Scale Row", 1.0f); },
       [&] {
         // A click at the far right gives the largest scale. It goes to the preferences, which is
         // why the snapshot of the record taken just before the click must still be equal.
         EXPECT_FLOAT_EQ(CanvasScaler::uiScale, 1.5f);
         EXPECT_FLOAT_EQ(Preferences::GetFloat("uiScale"), 1.5f);
         EXPECT_EQ(D(), snapshot) << "not part of the settings record";
       }},
      {"anti-aliasing", "Video Tab", [&] { Click("Anti-aliasing Row", "Next"); },
       [] {
         // The record and the quality settings both hold the sample count itself, not the position
         // in the option list.
         EXPECT_EQ(D().videoData.antiAliasing, 8);
         EXPECT_EQ(QualitySettings::antiAliasing, 8);
       }},
      {"shadows", "Video Tab", [&] { Click("Shadows Row", "Previous"); Click("Shadows Row", "Previous"); },
       [] {
         // The record keeps a plain number, the renderer an enum; 1 has to arrive there as Medium.
         EXPECT_EQ(D().videoData.shadowResolution, 1);
         EXPECT_EQ(QualitySettings::shadowResolution, ShadowResolution::Medium);
       }},
      {"vertical sync", "Video Tab", [&] { Click("VSync Row"); },
       [] {
         // The switch is a bool in the record but a count in the quality settings, where off is 0.
         EXPECT_FALSE(D().videoData.vSync);
         EXPECT_EQ(QualitySettings::vSyncCount, 0);
       }},
      {"ambient occlusion", "Video Tab", [&] { Click("Ambient Occlusion Row"); },
       [] {
         EXPECT_FALSE(D().videoData.ssao);
         EXPECT_FALSE(SettingsManager::BAmbientOcclusionEnabled());
         EXPECT_FALSE(FindObjectsOfType<ScreenSpaceAOEffect>().empty()) << "the game camera carries the effect";
         EXPECT_FALSE(ScreenSpaceAOEffect::BSwitchedOn()) << "and the flag switches it off";
       }},
      {"full screen and resolution wait for apply", "Video Tab",
       [&] { Click("Full Screen Row"); Click("Resolution Row", "Next"); },
       [&] {
         // Both controls were clicked, yet the record still says windowed with no resolution, and
         // the screen keeps its mode. The next row's click on Apply is what moves both choices
         // over.
         EXPECT_FALSE(D().videoData.fullScreen);
         EXPECT_FALSE(D().videoData.resolution);
         EXPECT_FALSE(Screen::fullScreen());
         EXPECT_EQ(Screen::width(), before.width);
       }},
      {"apply", "Video Tab", [&] { Click("Resolution Row", "Apply"); },
       [&] {
         const auto& modes = SXUIVideoResolution::possibleResolutions;
         auto at = std::find(modes.begin(), modes.end(), before);
         ASSERT_NE(at, modes.end());
         // Next wraps in the selector, so the expected mode does too: after the last one comes the
         // first. Working it out from the list keeps the check independent of the modes the
         // display offers.
         const Resolution next = at + 1 == modes.end() ? modes.front() : *(at + 1);
         EXPECT_TRUE(D().videoData.fullScreen);
         ASSERT_TRUE(D().videoData.resolution);
         EXPECT_EQ(D().videoData.resolution->width, next.width);
         EXPECT_EQ(D().videoData.resolution->height, next.height);
         EXPECT_TRUE(Screen::fullScreen());
         EXPECT_EQ(Screen::width(), next.width);
         EXPECT_EQ(Screen::height(), next.height);
       }},
      {"master volume", "Audio Tab", [&] { master = ClickSlider("Master Row", 0.25f)->value() / 100; },
       [&] {
         // The click lands on a whole pixel, so the fraction is met roughly. The record, however,
         // must equal what the slider reports.
         EXPECT_NEAR(master, 0.25f, 0.03f);
         EXPECT_FLOAT_EQ(D().audioData.volumeMaster, master);
         EXPECT_FLOAT_EQ(Db("VolumeMaster"), Store().VolumeToDecibels(master));
         // The line above compares the mixer with the store's own conversion. These bounds also
         // pin the level itself, so a conversion that went wrong in both places would show.
         EXPECT_LT(Db("VolumeMaster"), -5);
         EXPECT_GT(Db("VolumeMaster"), -40);
       }},
      {"music off", "Audio Tab", [&] { ClickSlider("Music Row", 0.0f); },
       [] {
         // Volume 0 has no finite level in decibels, so the mixer is given -80 as its floor.
         EXPECT_FLOAT_EQ(D().audioData.volumeMusic, 0);
         EXPECT_FLOAT_EQ(Db("VolumeMusic"), -80);
         EXPECT_FLOAT_EQ(Db("VolumeCoins"), 0) << "the other groups keep theirs";
       }},
      {"island volume", "Audio Tab", [&] { world = ClickSlider("World Row", 0.5f)->value() / 100; },
       [&] {
         EXPECT_NEAR(world, 0.5f, 0.03f);
         EXPECT_FLOAT_EQ(D().audioData.volumeWorld, world);
         // One slider drives two mixer groups, buildings and island ambience, and both must follow
         // it.
         EXPECT_FLOAT_EQ(Db("VolumeBuildings"), Store().VolumeToDecibels(world));
         EXPECT_FLOAT_EQ(Db("VolumeIslandAmbient"), Store().VolumeToDecibels(world));
       }},
      {"coins off", "Audio Tab", [&] { ClickSlider("Score Row", 0.0f); },
       [] {
         EXPECT_FLOAT_EQ(D().audioData.volumeScore, 0);
         EXPECT_FLOAT_EQ(Db("VolumeCoins"), -80);
       }},
      {"interface volume", "Audio Tab", [&] { ui = ClickSlider("UI Row", 0.75f)->value() / 100; },
       [&] {
         EXPECT_NEAR(ui, 0.75f, 0.03f);
         EXPECT_FLOAT_EQ(D().audioData.volumeUI, ui);
         // The interface volume also governs the feedback group, so two parameters are checked
         // against the same slider value.
         EXPECT_FLOAT_EQ(Db("VolumeUI"), Store().VolumeToDecibels(ui));
         EXPECT_FLOAT_EQ(Db("VolumeFeedback"), Store().VolumeToDecibels(ui));
         EXPECT_FLOAT_EQ(Db("VolumeMusic"), -80);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    // Clicked for each row, even if its tab is already open, so that a row does not rely on the
    // tab left by the one before.
    Click("Settings Content", r.tab);
    Step(2);
    r.act();
    Step();
    r.check();
  }
  // A copy taken before closing. It is what the file must decode to and what the restarted game
  // must hold.
  const Data chosen = D();
  EXPECT_FALSE(fs::exists(SettingsManager::SaveFilePath())) << "nothing is written while the menu is open";
  CloseSettings();
  std::ifstream in(SettingsManager::SaveFilePath(), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // Decodes the file on its own instead of asking the running store, which would still hold the
  // values even if nothing useful had been written.
  auto stored = DecodeSettingsData(bytes);
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_EQ(*stored, chosen);

  Restart();
  EXPECT_EQ(D(), chosen);
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  // From here the platform is checked besides the record, since a start must apply the loaded
  // settings and not merely hold them.
  EXPECT_EQ(QualitySettings::antiAliasing, 8);
  EXPECT_EQ(QualitySettings::shadowResolution, ShadowResolution::Medium);
  EXPECT_EQ(QualitySettings::vSyncCount, 0);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Screen::width(), chosen.videoData.resolution->width);
  EXPECT_FLOAT_EQ(Db("VolumeMusic"), -80);
  EXPECT_FLOAT_EQ(Db("VolumeMaster"), Store().VolumeToDecibels(master));
  EXPECT_FLOAT_EQ(Db("VolumeIslandAmbient"), Store().VolumeToDecibels(world));
  EXPECT_FLOAT_EQ(Db("VolumeCoins"), -80);
  EXPECT_FLOAT_EQ(Db("VolumeFeedback"), Store().VolumeToDecibels(ui));
  EXPECT_FALSE(ScreenSpaceAOEffect::BSwitchedOn());
  EXPECT_FLOAT_EQ(CanvasScaler::uiScale, 1.5f) << "the UI scale comes back from the preferences";
}

TEST_F(SettingsMenu, TheUiScaleSpans75To150PercentScalesTheCanvasAndKeepsStoredValuesInRange) {
  // Measures the canvas anew at each call, so it can be used before and after a change of scale.
  auto canvasHeight = [] { return dynamic_cast<RectTransform*>(UICameraSpaceHelper::TransCnvs.get())->rect().height; };
  // Taken before the slider is touched; the expected heights are fractions of it.
  const float authored = canvasHeight();
  OpenSettings();
  struct Row {
    float fraction;
    float chosen;
    float canvasHeight;  ///< smaller UI, more canvas units; larger, fewer
  };
  // The track runs evenly from 0.75 to 1.5, so a third of the way is 0.75 + 0.25 = 1. An authored
  // height of 1080 units would become 1440 at 0.75 and 720 at 1.5.
  for (const Row& r : {Row{0.0f, 0.75f, authored / 0.75f}, Row{1.0f, 1.5f, authored / 1.5f}, Row{1.0f / 3, 1.0f, authored}}) {
    SCOPED_TRACE(r.fraction);
    ClickSlider("UI Scale Row", r.fraction);
    Step(2);
    EXPECT_NEAR(CanvasScaler::uiScale, r.chosen, 0.02f);
    EXPECT_NEAR(Preferences::GetFloat("uiScale"), CanvasScaler::uiScale, 1e-6f);
    // The scale comes from a click on a whole pixel, so the height is allowed to be a few units
    // off.
    EXPECT_NEAR(canvasHeight(), r.canvasHeight, 20.0f);
    EXPECT_TRUE(Shown("Settings Content", "Back")) << "the menu stays open";
  }
  // A preferences file edited by hand: the scale stays in its range.
  for (const auto& [stored, used] : {std::pair{3.0f, 1.5f}, {0.1f, 0.75f}, {std::nanf(""), 1.0f}}) {
    // 3 is cut to 1.5 and 0.1 raised to 0.75. NaN compares false with both limits, so a plain
    // range check can let it through; it must fall back to 1.
    Preferences::SetFloat("uiScale", stored);
    UIScaleSetting::ApplyStored();
    EXPECT_FLOAT_EQ(CanvasScaler::uiScale, used) << stored;
  }
}

TEST_F(SettingsMenu, TheUiScaleGrowsMenuAndHudOnScreenAsFarAsTheCanvasKeepsItsMinimalSize) {
  // On screen pixels, against 100 % on the same screen. The canvas keeps 1280 x 720 units at least,
  // so a 16:9 screen takes the whole range, and narrower ones are held by their width.
  struct Row {
    int w, h;
    float scale;
    float grows;
  };
  // On 800 x 480 the height alone gives 480 / 1080 = 0.444 pixels per unit. 1280 units then take
  // 568.9 of the 800 pixels, so the UI can grow by 800 / 568.9 = 1.40625 at most. On 2340 x 1080
  // the width would allow 1.83, so the full 1.5 is reached.
  const Row rows[] = {{1920, 1080, 1.5f, 1.5f},  {1920, 1080, 0.75f, 0.75f}, {2340, 1080, 1.5f, 1.5f},
                      {1024, 768, 1.5f, 1.125f},  // 1024 / (768 / 1080 x 1280): the width holds it
                      {1024, 768, 0.75f, 0.75f},  {800, 480, 1.5f, 1.40625f}};
  // Brings up the state the control belongs to and measures its height in screen pixels. A control
  // that is missing fails the check and measures 0.
  auto heightOf = [](const char* screen, const char* control, UiCanvasManager::EUIState state) {
    UiCanvasManager::singleton->SetUIState(state);
    Step(40);  // shown and scaled in
    GameObject* go = FindUnder(Find(screen)->transform(), control);
    EXPECT_TRUE(go && go->activeInHierarchy()) << screen << " / " << control;
    return go ? ScreenRect(dynamic_cast<RectTransform*>(go->transform())).height : 0.0f;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.scale));
    InputInjector::SetScreenSize(r.w, r.h);
    UIScaleSetting::Apply(1);
    // The reference is measured at scale 1 after the screen size is set, since the ratio is meant
    // to hold for one and the same screen.
    const float menu = heightOf("Menu", "Play", S::MenuNoCurrent), hud = heightOf("HUD Score", "Menu Button", S::InGamePlaying);
    UIScaleSetting::Apply(r.scale);
    EXPECT_NEAR(heightOf("Menu", "Play", S::MenuNoCurrent) / menu, r.grows, 0.01f);
    EXPECT_NEAR(heightOf("HUD Score", "Menu Button", S::InGamePlaying) / hud, r.grows, 0.01f);
  }
  // The scale is static, so it is set back once the last row is done.
  UIScaleSetting::Apply(1);
}

TEST_F(SettingsMenu, TheMenuOpensFromARoundAndClosesBackToIt) {
  Click("Menu", "Play");
  Step(2);
  ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::InGamePlaying);
  Click("HUD Score", "Menu Button");
  Step(2);
  // The menu knows that a round is waiting; the checks after closing the settings rely on this
  // state being different from MenuNoCurrent.
  ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::MenuWithCurrent);
  OpenSettings();
  Click("Settings Content", "Audio Tab");
  ClickSlider("Music Row", 0.0f);
  CloseSettings();
  // Closing must lead back to the menu that still offers the round, so that Continue can be
  // clicked below.
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::MenuWithCurrent);
  EXPECT_FLOAT_EQ(Db("VolumeMusic"), -80);
  ASSERT_TRUE(fs::exists(SettingsManager::SaveFilePath())) << "closing wrote the file";
  Click("Menu", "Continue");
  Step(2);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::InGamePlaying) << "back in the round";
}

TEST_F(SettingsMenu, TabsShowTheirPageAndTheBackgroundGrowsSmoothlyToIt) {
  OpenSettings();
  UISettingsMenu* menu = Menu();
  ASSERT_NE(menu, nullptr);
  // Lets the size animation that may run on opening come to its end, so the first comparison sees
  // a background at rest.
  Step(30);
  RectTransform* bg = menu->rtBackground.get();
  EXPECT_LT(glm::distance(bg->size(), menu->gameplaySize), 0.01f);
  const char* pages[] = {"Gameplay Page", "Video Page", "Audio Page", "Controls Page", "Credits Page"};
  const char* tabs[] = {"Gameplay Tab", "Video Tab", "Audio Tab", "Controls Tab", "Credits Tab"};
  const Vector2 sizes[] = {menu->gameplaySize, menu->videoSize, menu->audioSize, menu->controlsSize, menu->creditsSize};
  // The gameplay page is open at first, so the order starts elsewhere and no number follows
  // itself: each click is a real change of tab. It ends on the page it began with.
  for (int i : {1, 3, 2, 4, 0}) {
    SCOPED_TRACE(tabs[i]);
    const Vector2 from = bg->size();
    Click("Settings Content", tabs[i]);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(Find(pages[p])->activeSelf(), p == i) << pages[p];
    EXPECT_EQ(Find("Revert")->activeSelf(), i == 3) << "the revert button goes with the controls";
    for (int t = 0; t < 5; ++t)
      EXPECT_EQ(Find(tabs[t])->GetComponent<Image>()->color, t == i ? menu->colSelected : menu->colUnselected);
    // Part way: between where it was and where it goes, then there.
    const Vector2 mid = bg->size();
    // Click has stepped the engine, so the animation is already running. A jump to the final size
    // would fail the first check, a move in the wrong direction the second.
    EXPECT_GT(glm::distance(mid, sizes[i]), 0.5f);
    EXPECT_LT(glm::distance(mid, sizes[i]), glm::distance(from, sizes[i]) + 0.01f);
    // The animation time in seconds, at 60 steps a second, plus two spare ones: 0.25 seconds would
    // give 17 steps.
    Step(static_cast<int>(menu->sizeAdjustTime * 60) + 2);
    EXPECT_LT(glm::distance(bg->size(), sizes[i]), 0.01f);
    // The shown tab again: no new animation.
    Click("Settings Content", tabs[i]);
    // A clock at or past its time means that no animation runs. Clicking the open tab must not
    // start it from 0 again.
    EXPECT_GE(menu->sizeAdjustClock, menu->sizeAdjustTime);
  }
}

TEST_F(SettingsMenu, ChangingTheLanguageReturnsToTheGameplayPageAFrameLaterWithAFreshResize) {
  OpenSettings();
  UISettingsMenu* menu = Menu();
  Step(30);
  // The clock has to be at its end here; otherwise the check after the click could pass on the
  // animation from opening the menu.
  ASSERT_GE(menu->sizeAdjustClock, menu->sizeAdjustTime);
  const UISelector* languages = Shown("Language Row", "Selector")->GetComponent<UISelector>();
  EXPECT_EQ(languages->options.size(), Localization::GetAllLanguages(true).size()) << "one authored name per language";
  Click("Language Row", "Previous");  // English -> Chinese (wraps)
  // Previous from the first language wraps to the last. The selector's pointer is still used after
  // the change, so the row has to survive it.
  EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
  EXPECT_EQ(languages->display->text, "中文");
  EXPECT_LT(menu->sizeAdjustClock, menu->sizeAdjustTime) << "a fresh size animation";
  EXPECT_EQ(menu->state, UISettingsMenu::SettingsState::Gameplay);
}

TEST_F(SettingsMenu, ClosingWithoutAChangeStillWritesTheFile) {
  OpenSettings();
  CloseSettings();
  ASSERT_TRUE(fs::exists(SettingsManager::SaveFilePath()));
  std::ifstream in(SettingsManager::SaveFilePath(), std::ios::binary);
  // Read back and decoded, so a file that exists but holds no valid record fails too.
  auto stored = DecodeSettingsData(std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}});
  ASSERT_TRUE(stored) << stored.error();
  // Opening and closing alone must not fill in any choice: the stored record equals a fresh one,
  // in which, for instance, no resolution has been picked.
  EXPECT_EQ(*stored, Data{});
}

TEST_F(SettingsMenu, HoveringASettingShowsItsHintInTheLanguageOfThatMomentAndLeavingOrPressingHidesIt) {
  UITooltip* tooltip = UITooltip::singleton.get();
  ASSERT_NE(tooltip, nullptr);
  OpenSettings();
  // Moves the pointer without pressing, then gives the hover two steps to be noticed and the
  // tooltip to react.
  auto hover = [](GameObject* go) {
    InputInjector::MoveMouse(ScreenOfUi(go));
    Step(2);
  };
  // A point near the corner of the screen, away from the settings.
  auto away = [] {
    InputInjector::MoveMouse({5, 5});
    Step(2);
  };
  std::string header, text;
  for (const char* language : {"English", "Chinese"}) {
    SCOPED_TRACE(language);
    // Set directly instead of through the menu, with the settings left open. The hint therefore
    // has to look its text up when the pointer arrives; one read at the start would still be in
    // the old language.
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    ASSERT_TRUE(Localization::TryGet("Settings/Gameplay/Drag Camera", language, header));
    ASSERT_TRUE(Localization::TryGet("Settings/Hints/Drag Camera", language, text));
    hover(Shown("Drag Row", ""));
    EXPECT_TRUE(tooltip->bShow);
    EXPECT_EQ(tooltip->textHeader->text, header);
    EXPECT_EQ(tooltip->textDescription->text, text);
    away();
    EXPECT_FALSE(tooltip->bShow) << "leaving hides it";
  }
  hover(Shown("Drag Row", ""));
  // Pressed and held, so the tooltip is seen to go on the press and not on the release.
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  EXPECT_FALSE(tooltip->bShow) << "a press hides it";
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
  away();

  // The fixed-text variant, here one that stays through a press.
  GameObject* apply = nullptr;
  Click("Settings Content", "Video Tab");
  apply = Shown("Resolution Row", "Apply");
  ASSERT_NE(apply, nullptr);
  // Added to a live button while the pointer is elsewhere; its texts are set before the pointer
  // gets there.
  auto* fixed = apply->AddComponent<UIShowTooltipOnHover>();
  fixed->strHeader = "Apply";
  fixed->strText = "Resolution and full screen";
  fixed->bDisableOnClick = false;
  hover(apply);
  EXPECT_TRUE(tooltip->bShow);
  EXPECT_EQ(tooltip->textHeader->text, "Apply");
  // The current language is Chinese at this point, yet the fixed text appears as given.
  EXPECT_EQ(tooltip->textDescription->text, "Resolution and full screen");
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  EXPECT_TRUE(tooltip->bShow);
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
  away();
  EXPECT_FALSE(tooltip->bShow);

  // Tooltips switched off in the same menu: hovering shows nothing.
  Click("Settings Content", "Gameplay Tab");
  // The row is a toggle that starts switched on, so one click turns the tooltips off. Objects are
  // found by their authored names, so the clicks work in any language.
  Click("Tooltips Row");
  hover(Shown("Drag Row", ""));
  EXPECT_FALSE(tooltip->bShow);
}

// The device's language at a first start, the chosen one after it.
class ChineseDevice : public SettingsMenu {
 protected:
  void SetUp() override {
    // The old value is kept before it is overwritten, and the variable is set before the base
    // set-up, because the game picks its first language while it starts.
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    SettingsMenu::SetUp();
  }
  void TearDown() override {
    SettingsMenu::TearDown();
    // A variable that was not set before is removed again rather than left as an empty string,
    // which would be a different environment for later tests.
    if (old_)
      setenv("LC_ALL", old_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }
  // The settings button shows with and without a stored game (a start autosaves its new game).
  static std::string SettingsLabel() {
    // Passing true also finds a label that is inactive at the moment, so the text can be read
    // whether or not the panel is showing.
    return FindUnder(Find("Menu Panel")->transform(), "Settings")->GetComponentInChildren<Text>(true)->text;
  }
  std::optional<std::string> old_;
};

TEST_F(ChineseDevice, TheGameStartsInTheDevicesLanguageAndKeepsTheOneChosenInTheMenu) {
  std::string chinese, german;
  ASSERT_TRUE(Localization::TryGet("Menu/Settings", "Chinese", chinese));
  ASSERT_TRUE(Localization::TryGet("Menu/Settings", "German", german));
  EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
  // The label is checked besides the language itself, so the first start must also have translated
  // the texts on screen.
  EXPECT_EQ(SettingsLabel(), chinese);
  OpenSettings();
  Click("Language Row", "Previous");  // Chinese -> German
  CloseSettings();
  // LC_ALL still says Chinese during this second start, so German can come from the stored
  // settings alone.
  Restart();
  EXPECT_EQ(Localization::CurrentLanguage(), "German") << "the stored language wins over the device's";
  Step(2);
  EXPECT_EQ(SettingsLabel(), german);
}

// Rebinding ---------------------------------------------------------------------------------

class Rebinding : public SettingsMenu {
 protected:
  // Fetched at each call, since Restart replaces the object behind the singleton.
  UIInputRebinder* Rebinder() { return UIInputRebinder::singleton.get(); }
  /// Opens the controls page at the page holding `action` (and direction) and clicks its slot.
  void ClickSlot(const std::string& action, float sign, int slot) {
    // A test can bind several slots in a row without closing the settings; from elsewhere the menu
    // must be on screen.
    if (UiCanvasManager::singleton->UIState() != S::Settings) OpenSettings();
    Click("Settings Content", "Controls Tab");
    UIInputRebinder* r = Rebinder();
    ASSERT_NE(r, nullptr);
    // An action that works in two directions has one entry for each, told apart by sign. -1 stays
    // when nothing matches and fails the ASSERT below.
    int entry = -1;
    for (size_t i = 0; i < r->entries.size(); ++i)
      if (r->entries[i].action == action && r->entries[i].sign == sign) entry = static_cast<int>(i);
    ASSERT_GE(entry, 0) << action;
    const int perPage = static_cast<int>(r->rows.size());
    // Turns pages until the entry's own one is reached. The limit of eight ends the loop if it
    // never comes, and the ASSERT then reports it.
    for (int i = 0; i < 8 && r->iPage != entry / perPage; ++i) Click("Settings Content", "Next Page");
    ASSERT_EQ(r->iPage, entry / perPage);
    // Rows and slots are named from 1 but counted from 0. With 8 rows a page, entry 9 is on page 1
    // in "Binding Row 2".
    const std::string row = "Binding Row " + std::to_string(entry % perPage + 1);
    Click(row, "Slot " + std::to_string(slot + 1));
    ASSERT_TRUE(r->BListening());
    ASSERT_TRUE(Find("Listening")->activeInHierarchy());
  }
  // Leaves out mouse and other sources and keeps the order of the mapping, so front() is the
  // action's first key. The action must exist, as the result of Find is used unchecked.
  static std::vector<Binding> Keys(const std::string& action) {
    std::vector<Binding> out;
    for (const Binding& b : InputMapping::Current().Find(action)->bindings)
      if (b.source == BindingSource::Key) out.push_back(b);
    return out;
  }
  static const InputManager::InputData& Record() { return InputManager::Singleton()->inputDataCurrent; }
  // Reads the value while the key is down, then releases it and steps again, so the next call does
  // not start with this key still held. The result is 1 or -1 by direction, and 0 for a key that
  // is not bound.
  static float RotateWhileHeld(KeyCode key) {
    InputInjector::PressKey(key);
    Step();
    const float v = Record().fCameraRotate;
    InputInjector::ReleaseKey(key);
    Step();
    return v;
  }
};

TEST_F(Rebinding, AReboundKeyDrivesItsActionAtOnceAndAfterARestartAndRevertRestoresTheDefault) {
  // Makes sure that E does rotate to begin with; otherwise its silence after the rebinding would
  // prove nothing.
  ASSERT_FLOAT_EQ(RotateWhileHeld(KeyCode::E), 1);
  ClickSlot("Camera Rotate", 1, 0);
  PressKey(KeyCode::K);
  Step();
  EXPECT_FALSE(Rebinder()->BListening());
  EXPECT_FALSE(Find("Listening")->activeInHierarchy());
  // Listening holds back the game's input, and a lock left behind would make the held keys below
  // look unbound.
  EXPECT_FALSE(InputManager::Singleton()->InputLocked);
  EXPECT_EQ(Keys("Camera Rotate").front(), Binding::OfKey(KeyCode::K, 1));
  EXPECT_EQ(Find("Binding Row 1")->GetComponent<UIInputBindingRow>()->slotLabels[0]->text, "K");
  EXPECT_FLOAT_EQ(RotateWhileHeld(KeyCode::K), 1) << "at once";
  EXPECT_FLOAT_EQ(RotateWhileHeld(KeyCode::E), 0) << "the old key is gone";
  EXPECT_FLOAT_EQ(RotateWhileHeld(KeyCode::Q), -1) << "the other direction keeps its key";

  // The menu toggle moves from Escape to P; in play P opens the menu, Escape does not.
  ClickSlot("Menu Overlay Toggle", 1, 0);
  PressKey(KeyCode::P);
  Step();
  // Closing stores the bindings along with the rest, so the restart below has a file to read them
  // from.
  CloseSettings();
  Click("Menu", "Play");
  Step(2);
  ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::InGamePlaying);
  PressKey(KeyCode::Escape);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::InGamePlaying);
  PressKey(KeyCode::P);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::MenuWithCurrent);

  Restart();
  EXPECT_FLOAT_EQ(RotateWhileHeld(KeyCode::K), 1) << "after a restart";
  EXPECT_FLOAT_EQ(RotateWhileHeld(KeyCode::E), 0);
  EXPECT_EQ(Keys("Menu Overlay Toggle").front(), Binding::OfKey(KeyCode::P));

  OpenSettings();
  Click("Settings Content", "Controls Tab");
  Click("Settings Content", "Revert");
  // Revert gives back the whole list of bindings, so the comparison is with the defaults as a
  // whole and not just with the key that was changed.
  EXPECT_EQ(InputMapping::Current().Find("Camera Rotate")->bindings, InputMapping::Defaults().Find("Camera Rotate")->bindings);
  EXPECT_FLOAT_EQ(RotateWhileHeld(KeyCode::E), 1) << "reverted";
  EXPECT_FLOAT_EQ(RotateWhileHeld(KeyCode::K), 0);
  // Closes and starts once more, since a revert that reached just the running mapping would bring
  // P back here.
  CloseSettings();
  Restart();
  EXPECT_EQ(Keys("Menu Overlay Toggle").front(), Binding::OfKey(KeyCode::Escape)) << "the revert was stored";
}

TEST_F(Rebinding, EscapeCancelsDeleteEmptiesAHeldModifierMakesAChordAndMouseButtonsCount) {
  // In a round, where Escape would otherwise leave the settings.
  Click("Menu", "Play");
  Step(2);
  PressKey(KeyCode::Escape);
  ASSERT_EQ(UiCanvasManager::singleton->UIState(), S::MenuWithCurrent);
  // A copy, because auto drops the reference; a reference into the current mapping would follow
  // any change and always compare equal.
  const auto panX = InputMapping::Current().Find("Camera Pan X")->bindings;
  ClickSlot("Camera Pan X", 1, 1);  // D / Right: the second slot
  PressKey(KeyCode::Escape);
  Step();
  EXPECT_FALSE(Rebinder()->BListening());
  EXPECT_EQ(InputMapping::Current().Find("Camera Pan X")->bindings, panX);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), S::Settings) << "the cancelling Escape does not close the menu";

  ClickSlot("Camera Pan X", 1, 1);
  PressKey(KeyCode::Delete);
  Step();
  std::vector<Binding> keys = Keys("Camera Pan X");
  // Delete empties the clicked slot and no more: Right is gone, D in the first slot remains, and
  // Left, bound with sign -1, belongs to the other entry.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), Binding::OfKey(KeyCode::Right)), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), Binding::OfKey(KeyCode::D)), 1);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), Binding::OfKey(KeyCode::Left, -1)), 1) << "the other direction stays";

  ClickSlot("Undo", 1, 0);
  // Pressed through the injector so that Ctrl stays down while the engine steps. The rebinder has
  // to go on listening until a key that is not a modifier arrives.
  InputInjector::PressKey(KeyCode::LeftCtrl);
  Step();
  EXPECT_TRUE(Rebinder()->BListening()) << "a modifier alone is no binding";
  InputInjector::PressKey(KeyCode::U);
  Step();
  InputInjector::ReleaseKey(KeyCode::U);
  InputInjector::ReleaseKey(KeyCode::LeftCtrl);
  Step(2);
  // One binding on U that carries the Ctrl bit, not two separate keys.
  EXPECT_EQ(Keys("Undo").front(), Binding::OfKey(KeyCode::U, 1, ModifierBit(Modifier::Ctrl)));

  ClickSlot("Building Deselect", 1, 1);
  // While a slot is listening, a mouse button is taken as the new binding instead of as a click on
  // the menu.
  InputInjector::PressMouse(MouseButton::Middle);
  Step();
  InputInjector::ReleaseMouse(MouseButton::Middle);
  Step(2);
  const auto& deselect = InputMapping::Current().Find("Building Deselect")->bindings;
  EXPECT_NE(std::find(deselect.begin(), deselect.end(), Binding::OfMouseButton(MouseButton::Middle)), deselect.end());
  // The second slot was the one changed, so the right button must still be bound beside the middle
  // one.
  EXPECT_NE(std::find(deselect.begin(), deselect.end(), Binding::OfMouseButton(MouseButton::Right)), deselect.end());
}

}  // namespace
}  // namespace pel::test
