// SDL events reach the devices with pixel coordinates flipped to a bottom-left origin.
#include "platform/input/sdl_input.h"

#include "platform/input/input.h"
#include "support/world.h"

namespace pel {
namespace {

using SdlInput = test::World;

// Feeds hand-built SDL events to FeedSdlEvent together with a window size in points, then calls
// Step and reads the result through the static Input interface. Each event starts zeroed, so a
// test fills in just the fields its case needs. Every check on Input comes after a Step, and key
// down and key up are fed in separate steps so that each edge can be seen.
SDL_Event Key(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

TEST_F(SdlInput, KeysArePhysicalPositions) {
  EXPECT_EQ(KeyFromSdlScancode(SDL_SCANCODE_W), KeyCode::W);
  EXPECT_EQ(KeyFromSdlScancode(SDL_SCANCODE_0), KeyCode::Digit0);
  EXPECT_EQ(KeyFromSdlScancode(SDL_SCANCODE_1), KeyCode::Digit1);
  EXPECT_EQ(KeyFromSdlScancode(SDL_SCANCODE_F12), KeyCode::F12);
  EXPECT_EQ(KeyFromSdlScancode(SDL_SCANCODE_LCTRL), KeyCode::LeftCtrl);
  FeedSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_E), 1280, 720);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  FeedSdlEvent(Key(SDL_KEYUP, SDL_SCANCODE_E), 1280, 720);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
}

TEST_F(SdlInput, PointerIsScaledToPixelsWithYUp) {
  InputInjector::SetScreenSize(2560, 1440);  // a high-density window of 1280 x 720 points
  FeedSdlEvent(Motion(0, 0), 1280, 720);
  Step();
  // The flip counts from the last pixel row: 1440 - 1 - 0 = 1439.
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 1439, 0)) << "the top-left corner";
  FeedSdlEvent(Motion(640, 719), 1280, 720);
  Step();
  // Two pixels per point: x is 640 * 2 = 1280, and y is 1439 - 719 * 2 = 1.
  EXPECT_EQ(Input::mousePosition(), Vector3(1280, 1, 0));
}

TEST_F(SdlInput, TouchMadeMouseEventsAreDroppedWhileFingersDriveThePointer) {
  FeedSdlEvent(Motion(100, 100, SDL_TOUCH_MOUSEID), 1280, 720);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 5;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  FeedSdlEvent(f, 1280, 720);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // Finger coordinates are fractions of the window: 0.5 * 1280 = 640, and 719 - 0.25 * 720 = 539.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 539));
  EXPECT_EQ(Input::mousePosition(), Vector3(640, 539, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
}

TEST_F(SdlInput, WindowFocus) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(FeedSdlEvent(e, 1280, 720));
  Step();
  EXPECT_FALSE(Input::hasFocus());
}

}  // namespace
}  // namespace pel
