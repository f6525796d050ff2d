// Screen: resolutions with and without a display, and SetResolution applied by the window driver.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/app/window_session.h"
#include "platform/render/screen.h"
#include "support/world.h"

namespace pel {
namespace {

// Compares by width, then height, then refresh rate. Equal neighbours pass as sorted, so repeated
// modes need a check of their own.
bool SmallestFirst(const std::vector<Resolution>& modes) {
  return std::is_sorted(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
    return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
  });
}

class ScreenTest : public test::World {};

TEST_F(ScreenTest, WithoutADisplayResolutionsAreASaneListWithTheCurrentSize) {
  detail::ScreenBackend::SetSize(1234, 567);
  const auto& modes = Screen::resolutions();
  ASSERT_GE(modes.size(), 5u);
  EXPECT_TRUE(SmallestFirst(modes));
  EXPECT_NE(std::find(modes.begin(), modes.end(), Resolution{1234, 567, 60}), modes.end()) << "the current size";
  EXPECT_NE(std::find(modes.begin(), modes.end(), Resolution{1920, 1080, 60}), modes.end());
  // The odd current size, 1234 x 567, also lies above 640 x 480, so the limits hold for the added
  // entry as well.
  for (const Resolution& r : modes) {
    EXPECT_GE(r.width, 640);
    EXPECT_GE(r.height, 480);
    EXPECT_EQ(r.refreshRate, 60);
  }
  // Looking at neighbours is enough, because the sorted list puts equal modes side by side.
  EXPECT_EQ(std::adjacent_find(modes.begin(), modes.end()), modes.end()) << "no mode twice";
  detail::ScreenBackend::SetSize(1920, 1080);  // a listed size is not added again
  EXPECT_EQ(std::count(Screen::resolutions().begin(), Screen::resolutions().end(), Resolution{1920, 1080, 60}), 1);
  // What a display reports replaces the list.
  detail::ScreenBackend::SetDisplay({{640, 480, 75}, {1024, 768, 60}}, {1024, 768, 60});
  // The reported modes come back as they are, 75 Hz included, and the current 1920 x 1080 is not
  // added to them.
  EXPECT_EQ(Screen::resolutions(), (std::vector<Resolution>{{640, 480, 75}, {1024, 768, 60}}));
}

TEST_F(ScreenTest, HeadlessSetResolutionTakesTheSizeAndMode) {
  Screen::SetResolution(1024, 768, true);
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(Screen::height(), 768);
  EXPECT_TRUE(Screen::fullScreen());
  Screen::SetFullScreen(false);
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(Screen::width(), 1024) << "leaving full screen keeps the size";
  // Each call has one bad side and also asks for full screen. That the mode stays windowed shows
  // that the whole call is dropped, not just the size.
  Screen::SetResolution(0, 600, true);  // nonsense is ignored
  Screen::SetResolution(800, -1, true);
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(ScreenTest, TheWindowDriverAppliesSetResolution) {
  // SDL picks its video driver when video starts, so the variable has to be set before the session
  // opens.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto session = std::make_unique<WindowSession>();
  AppOptions o;
  o.width = 900;
  o.height = 500;
  if (!session->Open(o, /*visible=*/false)) GTEST_SKIP() << "no OpenGL ES 3.0 context";
  EXPECT_EQ(Screen::width(), 900);
  EXPECT_FALSE(Screen::resolutions().empty());
  EXPECT_TRUE(SmallestFirst(Screen::resolutions()));

  Screen::SetResolution(1024, 600, false);
  EXPECT_EQ(session->drawableWidth(), 1024) << "the window itself was resized";
  EXPECT_EQ(session->drawableHeight(), 600);
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_FALSE(Screen::fullScreen());

  // Each side is raised on its own: 320 becomes 800 and 200 becomes 480.
  Screen::SetResolution(320, 200, false);  // below the window's minimum
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 480);

  Screen::SetResolution(1024, 768, true);
  // The session's window is the one whose GL context is current on this thread, so SDL can hand it
  // over.
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  ASSERT_NE(w, nullptr);
  // A video driver may refuse full screen, so the test compares with the window's flag instead of
  // expecting true.
  EXPECT_EQ(Screen::fullScreen(), (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0)
      << "full screen is what the window did";
  Screen::SetFullScreen(false);
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN, 0u);
  // Closes the session while the driver variable is still set.
  session.reset();
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace pel
