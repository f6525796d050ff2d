// Pictures of the load transition midway, drawn through the windowed driver's frame (under Xvfb when
// there is no display): a new game in the clouds with the title logo, and a travel in the clouds
// without it. The PNGs stay in test-output/transition_screenshots.
#include <filesystem>

#include "persistence/save_load_manager.h"
#include "platform/anim/animator.h"
#include "support/window_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// Slate letters, clearly darker than the white clouds around them (which haze them a little).
bool Slate(const Vector3& c) { return (c.r + c.g + c.b) / 3 < 0.72f && c.b >= c.r; }

class TransitionScreenshots : public WindowScene {
 protected:
  const char* Folder() const override { return "transition_screenshots"; }
  /// Steps until the camera holds in the clouds with the new island being made behind them.
  void StepToMid() {
    SaveLoadManager* slm = SaveLoadManager::singleton.get();
    for (int i = 0; i < 600 && !(slm->ETransitionStateCurrent() == SaveLoadManager::EtransitionState::TransitionMid &&
                                 slm->animatorCamera->GetCurrentAnimatorStateInfo(0).IsName("IslandTransitionMid") &&
                                 !slm->animatorCamera->IsInTransition(0));
         ++i)
      Step();
    Step(20);  // the clouds drift in
    ASSERT_EQ(slm->ETransitionStateCurrent(), SaveLoadManager::EtransitionState::TransitionMid);
  }
  Vector2 LogoOnScreen() const {
    const GameObject* logo = SaveLoadManager::singleton->goPelvorinLogo.get();
    return Screen(logo->transform()->position());
  }
};

TEST_F(TransitionScreenshots, NewGameAndTravelMidway) {
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("TransitionScreenshots.*", &log)) << "see " << log;
    for (const char* png : {"new_game_mid.png", "travel_mid.png"}) EXPECT_TRUE(fs::exists(Dir() / png)) << png;
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  ASSERT_NE(SaveLoadManager::singleton->goPelvorinLogo.get(), nullptr) << "the scene has its title logo";

  gm->NewGame();
  StepToMid();
  EXPECT_GT(Camera::main()->transform()->position().y, 60.0f) << "up in the clouds";
  EXPECT_TRUE(SaveLoadManager::singleton->goPelvorinLogo->activeInHierarchy());
  const Vector2 logo = LogoOnScreen();
  EXPECT_TRUE(logo.x > 0 && logo.x < 1280 && logo.y > 0 && logo.y < 720) << "the logo is in view";
  Picture newGame = Shoot("new_game_mid.png");
  EXPECT_GT(newGame.Count(logo, 40, Slate), 300) << "the letters show in slate";
  WaitForTransition();

  for (int i = 0; i < 200 && !gm->BNextIslandAvailable(); ++i) gm->SetIScore(gm->IScore() + 5);
  gm->TryTravelToNextIsland();
  StepToMid();
  EXPECT_FALSE(SaveLoadManager::singleton->goPelvorinLogo->activeInHierarchy()) << "no title between islands";
  Picture travel = Shoot("travel_mid.png");
  EXPECT_LT(travel.Count(logo, 40, Slate), newGame.Count(logo, 40, Slate) / 4);
  WaitForTransition();
}

}  // namespace
}  // namespace pel::test
