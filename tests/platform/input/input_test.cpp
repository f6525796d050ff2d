// Device layer: per-frame edges, taps between frames, pointer sums, touch phases, focus.
#include "platform/input/input.h"

#include <functional>
#include <string>
#include <vector>

#include "support/world.h"

namespace pel {
namespace {

using InputDevices = test::World;

// The three states of one button as read in a single frame. In the frame of a press both down and
// held are true; in the frame of a release only up is.
struct Edges {
  bool down, held, up;
  // Lets the tests compare a whole reading, or a vector of readings, in one check.
  bool operator==(const Edges&) const = default;
};

// Wraps one device behind the same three calls, so that keys and mouse buttons are held to
// identical rules.
struct DeviceCase {
  std::string name;
  std::function<void()> press, release;
  std::function<Edges()> read;
};

std::vector<DeviceCase> DeviceCases() {
  return {
      {"key", [] { InputInjector::PressKey(KeyCode::Q); }, [] { InputInjector::ReleaseKey(KeyCode::Q); },
       [] { return Edges{Input::GetKeyDown(KeyCode::Q), Input::GetKey(KeyCode::Q), Input::GetKeyUp(KeyCode::Q)}; }},
      {"mouse", [] { InputInjector::PressMouse(MouseButton::Right); },
       [] { InputInjector::ReleaseMouse(MouseButton::Right); },
       [] {
         // Reads by number what was pressed by name: index 1 is the right button.
         return Edges{Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1)};
       }},
  };
}

TEST_F(InputDevices, EdgesLastExactlyOneFrame) {
  for (const auto& c : DeviceCases()) {
    SCOPED_TRACE(c.name);
    c.press();
    // Injection only queues the event; the device state changes when a frame runs.
    EXPECT_EQ(c.read(), (Edges{false, false, false})) << "nothing before the frame runs";
    Step();
    EXPECT_EQ(c.read(), (Edges{true, true, false}));
    Step(3);
    EXPECT_EQ(c.read(), (Edges{false, true, false}));
    c.release();
    Step();
    EXPECT_EQ(c.read(), (Edges{false, false, true}));
    Step();
    EXPECT_EQ(c.read(), (Edges{false, false, false}));
  }
}

TEST_F(InputDevices, PressAndReleaseBetweenTwoFramesAreBothSeen) {
  for (const auto& c : DeviceCases()) {
    SCOPED_TRACE(c.name);
    c.press();
    c.release();
    c.press();
    c.release();
    std::vector<Edges> seen;
    for (int i = 0; i < 5; ++i) {
      Step();
      seen.push_back(c.read());
    }
    // A button changes at most once per frame, so each release waits for the next frame and so
    // does the press after it. Two taps fill four frames, and the fifth is idle.
    std::vector<Edges> want = {{true, true, false}, {false, false, true}, {true, true, false},
                               {false, false, true}, {false, false, false}};
    EXPECT_EQ(seen, want);
  }
}

TEST_F(InputDevices, LaterEventsWaitBehindADeferredRelease) {
  InputInjector::PressKey(KeyCode::A);
  InputInjector::ReleaseKey(KeyCode::A);
  InputInjector::MoveMouse({10, 20});
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  // The release of A was put off to the second frame, and the move queued after it waits too.
  // Letting it pass would change the order in which events were injected.
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
}

TEST_F(InputDevices, PointerMovementAndScrollAreSumsOfTheirFrame) {
  InputInjector::MoveMouse({100, 50});
  InputInjector::MoveMouseBy({5, -5});
  InputInjector::Scroll(1);
  InputInjector::Scroll({0.5f, 1});
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(105, 45, 0));
  // The pointer starts at the origin, so the delta equals the position: (100, 50) plus (5, -5) is
  // (105, 45).
  EXPECT_EQ(Input::mouseDelta(), Vector2(105, 45));
  // A single number scrolls vertically, so (0, 1) plus (0.5, 1) makes (0.5, 2).
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 2));
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(105, 45, 0)) << "the pointer stays where it was";
  EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputDevices, InjectionDuringAFrameShowsFromTheNextFrame) {
  struct Bot : Component {
    bool sawDownInSameFrame = false;
    void Update() override {
      if (Time::frameCount == 1) {
        InputInjector::PressKey(KeyCode::Space);
        sawDownInSameFrame = Input::GetKeyDown(KeyCode::Space);
      }
    }
  };
  auto* bot = GameObject::Create("bot")->AddComponent<Bot>();
  Step(2);
  EXPECT_FALSE(bot->sawDownInSameFrame);
  // The press was made in the second of the two frames and is still queued. The check after the
  // next Step also proves that the branch in Update ran at all.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputDevices, TouchPhasesFollowTheFinger) {
  InputInjector::SetTouchEmulatesMouse(false);
  auto phases = [] {
    std::string s;
    // Phases appear as numbers: 0 for began, 1 moved, 2 unmoved, 3 ended and 4 cancelled.
    for (const auto& t : Input::touches()) s += std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase)) + " ";
    return s;
  };
  InputInjector::TouchBegin(7, {10, 10});
  Step();
  EXPECT_EQ(phases(), "7:0 ");
  Step();
  EXPECT_EQ(phases(), "7:2 ");
  InputInjector::TouchBegin(3, {50, 50});
  InputInjector::TouchMove(7, {14, 13});
  Step();
  EXPECT_EQ(phases(), "7:1 3:0 ") << "touches keep the order they began in";
  // GetTouch takes a place in the list, not a finger id: place 0 is finger 7, which went from (10,
  // 10) to (14, 13).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 3));
  InputInjector::TouchEnd(7);
  InputInjector::TouchCancel(3);
  Step();
  EXPECT_EQ(phases(), "7:3 3:4 ");
  Step();
  // Ended and cancelled touches stay listed for the one frame that reports them.
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left)) << "emulation was off";
}

TEST_F(InputDevices, AQuickTapBeginsInOneFrameAndEndsInTheNext) {
  InputInjector::TouchBegin(1, {30, 40});
  InputInjector::TouchEnd(1);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Emulation was not switched off here, so the touch also presses the left button and places the
  // pointer.
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
}

TEST_F(InputDevices, OnlyTheFirstFingerDrivesThePointer) {
  InputInjector::TouchBegin(1, {100, 100});
  InputInjector::TouchBegin(2, {300, 300});
  Step();
  // The second finger moves first, to show that the pointer follows the finger that landed first
  // and not the latest event.
  InputInjector::TouchMove(2, {320, 320});
  InputInjector::TouchMove(1, {110, 90});
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(110, 90, 0));
  EXPECT_EQ(Input::mouseDelta(), Vector2(10, -10));
  InputInjector::TouchEnd(2);
  Step();
  EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left)) << "the first finger is still down";
  InputInjector::TouchEnd(1);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
}

TEST_F(InputDevices, LosingFocusReleasesEverythingHeld) {
  InputInjector::PressKey(KeyCode::W);
  InputInjector::PressMouse(MouseButton::Left);
  // The second frame lets the down edges pass, so what focus loss ends is a plain hold.
  Step(2);
  InputInjector::SetFocus(false);
  Step();
  EXPECT_FALSE(Input::hasFocus());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
  EXPECT_FALSE(Input::anyKey());
  InputInjector::SetFocus(true);
  Step();
  EXPECT_TRUE(Input::hasFocus());
  // Regaining focus does not bring the key back, although no release was injected; it has to be
  // pressed again.
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(InputDevices, ResetEmptiesDevicesAndQueue) {
  InputInjector::PressKey(KeyCode::E);
  InputInjector::SetScreenSize(1920, 1080);
  Step();
  // E has already reached the device, while R and the loss of focus are still queued. Reset has to
  // clear both places, or the next Step would deliver the queued events.
  InputInjector::PressKey(KeyCode::R);
  InputInjector::SetFocus(false);
  Engine::Reset();
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
  EXPECT_FALSE(Input::GetKey(KeyCode::R));
  EXPECT_TRUE(Input::hasFocus());
  EXPECT_EQ(Input::screenWidth(), 1280);
  EXPECT_EQ(Input::screenHeight(), 720);
}

TEST(KeyNames, RoundTripEveryKey) {
  for (int i = 1; i < kKeyCount; ++i) {
    auto k = static_cast<KeyCode>(i);
    // An unknown name yields an empty optional, which fails the comparison. Two keys sharing a
    // name would fail too, since the name can lead back to only one of them.
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
  EXPECT_EQ(KeyName(DigitKey(0)), "0");
  EXPECT_EQ(KeyName(DigitKey(9)), "9");
  EXPECT_FALSE(KeyFromName("None").has_value());
  EXPECT_FALSE(KeyFromName("a").has_value()) << "names are exact";
}

}  // namespace
}  // namespace pel
