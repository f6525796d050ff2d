// Pictures of the menu's island choice and leaderboard (with a scripted service) and of the game
// with and without ambient occlusion, drawn through the windowed driver's frame (under Xvfb when
// there is no display). The PNGs stay in test-output/services_screenshots.
#include <filesystem>
#include <string>

#include "islands/island_manager.h"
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
  }
  ScriptedLeaderboardClient client;
};

TEST_F(ServicesScreenshots, IslandChoiceLeaderboardAndAmbientOcclusion) {
  const char* files[] = {"menu.png", "island_choice.png", "leaderboard.png", "ao_on.png", "ao_off.png"};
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

  const Picture on = Shoot("ao_on.png");
  ScreenSpaceAOEffect::bAmbientOcclusionOn = false;
  Step();
  const Picture off = Shoot("ao_off.png");
  // Occlusion only darkens.
  double sumOn = 0, sumOff = 0;
  for (size_t i = 0; i < on.px.size(); i += 4) {
    sumOn += on.px[i] + on.px[i + 1] + on.px[i + 2];
    sumOff += off.px[i] + off.px[i + 1] + off.px[i + 2];
  }
  EXPECT_LT(sumOn, sumOff);
}

}  // namespace
}  // namespace pel::test
