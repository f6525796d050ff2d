// Pictures of the game scene drawn through the windowed driver's frame (under Xvfb when there is no
// display): a valid preview, an invalid tinted one and coins in flight, with the software cursor on
// top. The PNGs stay in test-output/game_screenshots; the checks read the same pixels.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/software_cursor.h"
#include "platform/app/window_session.h"
#include "platform/input/cursor.h"
#include "buildings/structure_id.h"
#include "platform/render/renderer.h"
#include <glm/geometric.hpp>
#include "support/window_scene.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// The tint: deep red, unlike the salmon roofs.
bool Red(const Vector3& c) { return c.r > 0.5f && c.r > 2.2f * c.g && c.r > 2.2f * c.b; }
bool Gold(const Vector3& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }

class GameScreenshots : public WindowScene {
 protected:
  const char* Folder() const override { return "game_screenshots"; }
};

TEST_F(GameScreenshots, ValidPreviewInvalidTintAndCoinsInFlight) {
  if (runAsChild_) {
    std::string log;
    ASSERT_TRUE(RunUnderXvfb("GameScreenshots.*", &log)) << "see " << log;
    for (const char* png : {"valid_preview.png", "invalid_preview.png", "coins_in_flight.png"})
      EXPECT_TRUE(fs::exists(Dir() / png)) << png;
    return;
  }
  if (!Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context for pictures";
  ASSERT_TRUE(SoftwareCursor::Active()) << "the game manager set the cursor picture at start";

  // A house already stands; a second one is previewed beside it.
  const Vector3 first{-1.5f, 0.6f, 0.0f}, beside{0.0f, 0.6f, 0.0f};
  PressKey(KeyCode::Digit1);
  Tap(first);
  ClickBuild();
  SettleCoins();
  Tap(beside);
  ASSERT_TRUE(controller->BBuildingPlacable());
  InputInjector::MoveMouse(Screen(beside) + Vector2(90, 60));
  Step();
  const Vector2 at = Screen(beside + Vector3(0, 0.5f, 0));
  Picture valid = Shoot("valid_preview.png");
  const int validRed = valid.Count(at, 20, Red);
  // The cursor's white fill just below and right of its hotspot, above everything else.
  const Vector3 pointer = Input::mousePosition();
  EXPECT_GT(valid.At(static_cast<int>(pointer.x) + 2, static_cast<int>(pointer.y) - 10).r, 0.9f);

  // Onto the nearest tree: red.
  Vector3 tree{0, 0, 0};
  float bestDistance = 1e9f;
  for (StructureID* id : FindObjectsOfType<StructureID>())
    if (id->iID == 100 && glm::length(id->transform()->position() - beside) < bestDistance) {
      bestDistance = glm::length(id->transform()->position() - beside);
      tree = id->transform()->position();
    }
  Tap(tree);
  ASSERT_FALSE(controller->BBuildingPlacable());
  Picture invalid = Shoot("invalid_preview.png");
  const int invalidRed = invalid.Count(Screen(tree + Vector3(0, 0.5f, 0)), 20, Red);
  EXPECT_GT(invalidRed, 150) << "the invalid preview is tinted";
  EXPECT_LT(validRed * 4, invalidRed) << "a valid preview keeps its colours";

  // Built beside the first: coins rise from the building towards the score.
  Tap(beside);
  ClickBuild();
  Step(30);
  ASSERT_FALSE(coins->liGoCurrentCointPrefabs.empty());
  Picture flying = Shoot("coins_in_flight.png");
  int gold = 0;
  for (const auto& coin : coins->liGoCurrentCointPrefabs)
    if (coin) gold += flying.Count(Screen(coin->transform()->position()), 4, Gold);
  EXPECT_GT(gold, 0) << "gold coins on screen where the flights are";
}

}  // namespace
}  // namespace pel::test
