// Pictures of the menu's island choice and leaderboard (with a scripted service) and of the game
// with and without ambient occlusion, drawn through the windowed driver's frame (under Xvfb when
// there is no display). The PNGs stay in test-output/services_screenshots.
#include <filesystem>
#include <string>

#include "islands/island_manager.h"
#include "persistence/settings_manager.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/storage/preferences.h"
#include "services/screen_space_ao_effect.h"
#include "services/scripted_leaderboard_client.h"
#include "support/window_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

class ServicesScreenshots : public WindowScene {
 protected:
  const char* Folder() const override { return "services_screenshots"; }
  void SetUp() override {
    playFromMenu_ = false;
    fixtureIsland_ = false;
    Preferences::DeleteAll();
    Preferences::Save();
    client.MakeBoard(40, 12);
    LeaderboardClient::Set(&client);
    WindowScene::SetUp();
  }
  void TearDown() override {
    WindowScene::TearDown();
    LeaderboardClient::Set(nullptr);
    ScreenSpaceAOEffect::bAmbientOcclusionOn = true;
    Time::timeScale = 1;
  }
  /// Screen points at the foot of the island's trees and rocks, clear of the interface.
  static std::vector<Vector2> Feet() {
    std::vector<Vector2> feet;
    IslandManager* im = IslandManager::singleton.get();
    Camera* cam = Camera::main();
    GameObject* parent = im && im->GoCurrentIsland() ? FindUnder(im->GoCurrentIsland()->transform(), "Island Parent") : nullptr;
    if (!parent || !cam) return feet;
    for (Transform* t : parent->transform()->children()) {
      const std::string& name = t->gameObject()->name;
      if (name != "Tree" && name != "Small Rock") continue;
      const Vector3 s = cam->WorldToScreenPoint(t->position());
      if (s.x > 250 && s.x < 860 && s.y > 150 && s.y < 560) feet.emplace_back(s.x, s.y);
    }
    return feet;
  }
  static float FootBrightness(const Picture& p, const std::vector<Vector2>& feet) {
    float sum = 0;
    for (Vector2 f : feet) sum += p.MeanBrightness(f, 4);
    return feet.empty() ? 0 : sum / static_cast<float>(feet.size());
  }
  ScriptedLeaderboardClient client;
};

TEST_F(ServicesScreenshots, IslandChoiceLeaderboardAndAmbientOcclusion) {
  const char* files[] = {"menu.png", "island_choice.png", "leaderboard.png", "ao_on.png", "ao_off.png", "ao_flag_off.png"};
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("ServicesScreenshots.*", &log)) << "see " << log;
    for (const char* png : files) EXPECT_TRUE(fs::exists(Dir() / png)) << png;
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  Step(40);
  Shoot("menu.png");

  IslandManager* im = IslandManager::singleton.get();
  ClickAt(ScreenOfUi(Find("Islands")));
  Step(10);
  const Picture choice = Shoot("island_choice.png");
  // The panel lies over the menu: its island buttons show where the menu's own buttons are.
  GameObject* island1 = FindUnder(im->ChoiceIsland->transform(), "Island 1");
  const Vector3 face = choice.At(static_cast<int>(ScreenOfUi(island1).x), static_cast<int>(ScreenOfUi(island1).y));
  const Vector3 panel = choice.At(static_cast<int>(ScreenOfUi(im->ChoiceIsland.get()).x),
                                  static_cast<int>(ScreenOfUi(im->ChoiceIsland.get()).y - 330));
  EXPECT_GT((face - panel).length(), 0.05f) << "the island buttons stand out of the panel";
  ClickAt(ScreenOfUi(FindUnder(im->ChoiceIsland->transform(), "Close")));

  ClickAt(ScreenOfUi(Find("Leaderboard Button")));
  Step(30);
  Shoot("leaderboard.png");
  UiCanvasManager::singleton->ToPrevious();
  Step(5);
  ClickAt(ScreenOfUi(Find("Play")));
  Step(40);

  // Time stands still between the pictures: birds, clouds and waves stay where they are, so every
  // difference is the effect's.
  Time::timeScale = 0;
  Step();
  const Picture on = Shoot("ao_on.png");
  ScreenSpaceAOEffect::bAmbientOcclusionOn = false;
  Step();
  const Picture off = Shoot("ao_off.png");
  ScreenSpaceAOEffect::bAmbientOcclusionOn = true;
  ASSERT_EQ(on.px.size(), off.px.size());
  // Over the island, clear of the interface (whose buttons keep their own animations): occlusion
  // only darkens, and it darkens a good part of the island's creases.
  int brighter = 0, darker = 0, pixels = 0;
  for (int y = 150; y < on.h; ++y)
    for (int x = 190; x < 860; ++x, ++pixels) {
      const size_t i = (static_cast<size_t>(y) * on.w + x) * 4;
      const int a = on.px[i] + on.px[i + 1] + on.px[i + 2], b = off.px[i] + off.px[i + 1] + off.px[i + 2];
      brighter += a > b + 6;
      darker += a * 100 < b * 95;
    }
  EXPECT_EQ(brighter, 0);
  EXPECT_GT(darker, pixels / 40) << "the occlusion darkens the feet of the island's things";
  // Where a tree or rock stands on the ground, the ground at its foot darkens.
  const std::vector<Vector2> feet = Feet();
  ASSERT_GE(feet.size(), 10u);
  const float footOn = FootBrightness(on, feet), footOff = FootBrightness(off, feet);
  EXPECT_LT(footOn, footOff * 0.92f);
  // The video settings' flag switches the effect off as well.
  SettingsManager* settings = SettingsManager::singleton.get();
  ASSERT_NE(settings, nullptr);
  settings->currentData.videoData.ssao = false;
  Step();
  const Picture flagOff = Shoot("ao_flag_off.png");
  settings->currentData.videoData.ssao = true;
  Time::timeScale = 1;
  int differ = 0;
  for (int y = 150; y < on.h; ++y)
    for (int x = 190; x < 860; ++x) {
      const size_t i = (static_cast<size_t>(y) * on.w + x) * 4;
      differ += off.px[i] != flagOff.px[i] || off.px[i + 1] != flagOff.px[i + 1] || off.px[i + 2] != flagOff.px[i + 2];
    }
  EXPECT_EQ(differ, 0) << "the flag off draws the picture without occlusion";
}

}  // namespace
}  // namespace pel::test
