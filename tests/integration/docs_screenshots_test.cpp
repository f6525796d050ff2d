// The README's pictures, drawn through the windowed driver's frame (under Xvfb when there is no
// display) from a run played through injected input: the menu at a first start, a run in progress
// with a previewed building, and the pack choice. The PNGs stay in test-output/docs_screenshots
// (docs/ keeps copies).
#include <filesystem>
#include <optional>
#include <set>

#include "support/greedy_play.h"
#include "support/window_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

class DocsScreenshots : public GreedyPlay<WindowScene> {
 protected:
  const char* Folder() const override { return "docs_screenshots"; }
  /// Distinct colours in a coarse grid of the picture: a blank or one-colour frame has few.
  static int Colours(const Picture& p) {
    std::set<int> seen;
    for (int y = 0; y < p.h; y += 8)
      for (int x = 0; x < p.w; x += 8) {
        const Vector3 c = p.At(x, y);
        seen.insert(int(c.r * 15) * 256 + int(c.g * 15) * 16 + int(c.b * 15));
      }
    return static_cast<int>(seen.size());
  }
};

TEST_F(DocsScreenshots, MenuRunInProgressAndPackChoice) {
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("DocsScreenshots.*", &log)) << "see " << log;
    for (const char* png : {"menu.png", "run.png", "pack_choice.png"}) EXPECT_TRUE(fs::exists(Dir() / png)) << png;
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  StepSeeing(90);  // the menu fades in
  EXPECT_GT(Colours(Shoot("menu.png")), 20);

  PlayAndSkipHints();
  OpenAndChoose();
  for (int placed = 0; placed < 16; ++placed) {
    if (PackWaiting()) OpenAndChoose();
    if (!PlaceBest()) break;
  }
  EXPECT_GE(Buildings(), 12);
  // A building picked and previewed on a good spot, its score and its neighbours' labels showing.
  std::vector<UiBuildingButton*> held = Held();
  ASSERT_FALSE(held.empty());
  ClickAt(ScreenOfUi(held.front()->gameObject()));
  Step(2);
  // The best of a few spots in the lower middle of the view, nearest the camera.
  std::optional<Vector2> best;
  int bestScore = 0;
  for (int i = 0; i < 60; ++i) {
    const Vector2 p = NextSpot();
    int score = 0;
    if (p.y < 400 && p.x > 380 && p.x < 900 && Try(p, score) && (!best || score > bestScore)) best = p, bestScore = score;
  }
  ASSERT_TRUE(best) << "an open spot";
  int score = 0;
  EXPECT_TRUE(Try(*best, score));
  InputInjector::MoveMouse({1100, 640});  // the pointer off the island
  Step(30);
  EXPECT_GT(Colours(Shoot("run.png")), 40);
  Deselect();

  for (int i = 0; i < 30 && !PackWaiting(); ++i)
    if (!PlaceBest()) break;
  ASSERT_TRUE(PackWaiting()) << "a pack was earned";
  OpenPackThroughThePlusButton();
  EXPECT_EQ(State(), S::InGamePicking);
  EXPECT_GT(Colours(Shoot("pack_choice.png")), 40);
}

}  // namespace
}  // namespace pel::test
