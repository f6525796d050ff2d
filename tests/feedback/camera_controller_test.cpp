// The camera rig driven through injected keys, mouse and touches on the game scene: panning in the
// view's frame, the grab drag, the screen border, limits, the square, the default view, the locks,
// the turn buttons, rest without jitter and the tutorial totals.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "buildings/ui_tooltip.h"
#include "feedback/camera_rig_fixture.h"
#include "feedback/input_manager.h"
#include "feedback/lock_input_on_enable.h"
#include "persistence/settings_manager.h"
#include "feedback/shoot_handler.h"
#include "feedback/shoot_handler_right.h"
#include "platform/input/input.h"

namespace feedback_test {
namespace {
using pel::InputInjector;
using pel::KeyCode;
using pel::MouseButton;
using pel::Vector2;
using pel::Vector3;

// The turns add up from case to case, because nothing resets the view between them. A held key
// turns about 1.5 degrees a frame, so 60 frames of E give about 90 degrees, and 90 frames of Q
// then take back 135, leaving the view about 45 degrees past its start on the other side.
TEST_F(CameraRigTest, KeysPanInTheViewsFrameAfterAnyTurn) {
  struct Case {
    KeyCode turn;
    int frames;  // held this long first (0: no turn)
  };
  for (const Case c : {Case{KeyCode::E, 0}, Case{KeyCode::E, 60}, Case{KeyCode::Q, 90}}) {
    SCOPED_TRACE(c.frames);
    if (c.frames) HoldKey(c.turn, c.frames);
    // The turn's smoothing has to die down before the axes are read, or the view would go on
    // turning during the pan.
    Settle();
    for (KeyCode key : {KeyCode::W, KeyCode::D, KeyCode::S}) {
      const Vector3 forward = FlatForward(), right = FlatRight();
      const Vector3 before = Rig()->position();
      HoldKey(key, 20);
      Settle();
      const Vector3 moved = Rig()->position() - before;
      // A direction can only be judged on a real movement, so a pan that is too short ends the
      // test before the vector is normalized.
      ASSERT_GT(glm::length(moved), 0.5f);
      EXPECT_NEAR(moved.y, 0, 1e-4f) << "a pan stays at its height";
      const Vector3 want = key == KeyCode::W ? forward : key == KeyCode::D ? right : -forward;
      // A dot product of 0.999 between unit vectors allows an error of about 2.5 degrees.
      EXPECT_GT(glm::dot(pel::Normalized(moved), want), 0.999f) << "key " << static_cast<int>(key);
    }
  }
  // Panning while tilted still keeps to the height: the view's axes are laid flat.
  const float height = Rig()->position().y;
  InputInjector::PressKey(KeyCode::R);
  Step(40);
  ASSERT_GT(cc->fCurrentTilt, 10);
  // R stays down during this pan, so the view is still tilted while W pushes.
  HoldKey(KeyCode::W, 30);
  InputInjector::ReleaseKey(KeyCode::R);
  Settle();
  EXPECT_NEAR(Rig()->position().y, height, 1e-4f);
  // Q and E turn the view: E one way, Q the other, by the speed for as long as they are held.
  const float before = cc->fCurrentRotation;
  HoldKey(KeyCode::Q, 60);
  Settle();
  // The difference is signed: Q raises the rotation value, so E lowers it.
  EXPECT_NEAR(cc->fCurrentRotation - before, 90, 3);
}

// Checks the grab in both directions: the ground point found under the pointer before the press is
// projected back to the screen after each frame and compared with where the pointer is then.
TEST_F(CameraRigTest, ADragKeepsTheGrabbedIslandPointUnderThePointer) {
  // Pointer paths as the fraction of the way done by each of 24 frames: even, every other frame
  // still (events slower than frames), and in bursts of three.
  auto even = [](int i) { return i; };
  // Odd frames repeat the step before: 1, 2, 3, 4 become 0, 2, 2, 4. Like the other two paths it
  // maps 24 to 24, so the pointer ends exactly at the case's end point.
  auto halting = [](int i) { return i % 2 ? i - 1 : i; };
  // Frames 1 to 6 become 0, 0, 3, 3, 3, 6, so the pointer jumps three steps at once and then
  // rests.
  auto bursts = [](int i) { return i % 3 ? i / 3 * 3 : i; };
  struct Case {
    Vector2 from, to;
    std::function<int(int)> path;
  };
  // Each well inside the square the pivot is held in.
  const std::vector<Case> cases = {{{640, 380}, {820, 300}, even},   {{520, 300}, {460, 200}, halting},
                                   {{700, 220}, {700, 340}, bursts}, {{580, 300}, {760, 300}, even},
                                   {{760, 300}, {600, 220}, halting}};
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(n);
    // The last case drags a turned view.
    if (n + 1 == cases.size()) HoldKey(KeyCode::E, 50);
    // Starting each case from the centre keeps the pans from adding up and carrying the pivot to
    // the edge of its square.
    SetToCentre();
    const Vector3 grabbed = GroundUnder(c.from);
    const float height = Rig()->position().y;
    // The pointer reaches its start a frame before the press, so the jump there is not part of the
    // drag.
    InputInjector::MoveMouse(c.from);
    Step();
    InputInjector::PressMouse(MouseButton::Left);
    Step();
    float worst = 0;
    for (int i = 1; i <= 24; ++i) {
      // The cast keeps the fraction from being an integer division, which would stay at 0 until
      // the last frame.
      const Vector2 pointer = c.from + (c.to - c.from) * (static_cast<float>(c.path(i)) / 24);
      InputInjector::MoveMouse(pointer);
      Step();
      // Once the press has travelled far enough to be a drag, the grabbed point sticks to the pointer.
      if (i > 3) worst = std::max(worst, glm::length(Screen(grabbed) - pointer));
    }
    InputInjector::ReleaseMouse(MouseButton::Left);
    Step();
    EXPECT_LT(worst, 1.5f) << "pixels between the pointer and the grabbed point during the drag";
    Settle();
    // Smoothing left over after the release would show here as the point sliding away from the
    // pointer.
    EXPECT_LT(glm::length(Screen(grabbed) - c.to), 1.5f) << "and it stays there after the release";
    EXPECT_NEAR(Rig()->position().y, height, 1e-4f);
    const Vector3 p = Rig()->position() - cc->v3TranslationOrigin;
    // Guards the case itself: a pivot stopped by the edge of its square could not follow the
    // pointer, so each drag must end at least half a unit inside.
    ASSERT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), cc->fMaxTranslationDistance - 0.5f);
  }
}

TEST_F(CameraRigTest, AClickOrATapIsNoDrag) {
  const Vector3 before = Rig()->position();
  // A click that wobbles by a few pixels.
  MouseDrag({640, 380}, {645, 377}, 4);
  Settle();
  // The comparison is exact, so even a tiny pan from a press that travelled about 6 pixels fails.
  EXPECT_EQ(Rig()->position(), before);
  // A tap that wobbles likewise.
  InputInjector::TouchBegin(0, {640, 380});
  Step();
  InputInjector::TouchMove(0, {644, 383});
  Step();
  InputInjector::TouchEnd(0);
  Step();
  Settle();
  EXPECT_EQ(Rig()->position(), before);
}

// The finger moves 7 pixels across and 3.5 down per frame, so by the third frame it has travelled
// over 20 pixels and the ground must be following it.
TEST_F(CameraRigTest, OneFingerDragPansLikeTheMouse) {
  const Vector2 from{620, 360}, to{760, 290};
  const Vector3 grabbed = GroundUnder(from);
  InputInjector::TouchBegin(0, from);
  Step();
  float worst = 0;
  for (int i = 1; i <= 20; ++i) {
    const Vector2 finger = from + (to - from) * (i / 20.0f);
    InputInjector::TouchMove(0, finger);
    Step();
    if (i > 2) worst = std::max(worst, glm::length(Screen(grabbed) - finger));
  }
  InputInjector::TouchEnd(0);
  Step();
  EXPECT_LT(worst, 1.5f) << "the ground sticks to the finger";
  Settle();
  EXPECT_NEAR(Screen(grabbed).x, to.x, 2.0f);
  EXPECT_NEAR(Screen(grabbed).y, to.y, 2.0f);
}

TEST_F(CameraRigTest, TwoFingersPinchTheViewAboutTheirCentre) {
  const Vector2 centre{700, 330};
  const Vector3 under = GroundUnder(centre);
  // The test supplies its own objects for the add control and the default button, so it can watch
  // the controller hide and show the first of them.
  pel::GameObject* addUi = pel::GameObject::Create("Add UI");
  controller->AddUI = addUi;
  controller->DefaultButton = pel::GameObject::Create("Default Button");
  Step();
  ASSERT_TRUE(addUi->activeSelf());
  const float fov = Cam()->fieldOfView;
  // Two fingers land 100 pixels apart: no zoom in that frame.
  InputInjector::TouchBegin(0, centre - Vector2(50, 0));
  Step();
  // The second finger lands a frame after the first. With no earlier distance between the two to
  // compare with, the field of view must stay exactly as it was.
  InputInjector::TouchBegin(1, centre + Vector2(50, 0));
  Step();
  EXPECT_EQ(Cam()->fieldOfView, fov);
  EXPECT_TRUE(cc->movingNow);
  // movingNow is already set in the frame the second finger lands; the add control is checked one
  // frame later.
  Step();
  EXPECT_FALSE(addUi->activeSelf()) << "the add-buildings control hides during a pinch";
  // Spreading them by 200 pixels narrows the view by 10 degrees.
  for (int i = 1; i <= 10; ++i) {
    // Each finger moves 10 pixels outwards per frame, so the gap grows from 100 to 300 pixels. Ten
    // degrees for those 200 pixels makes 0.05 degrees per pixel.
    InputInjector::TouchMove(0, centre - Vector2(50 + 10 * i, 0));
    InputInjector::TouchMove(1, centre + Vector2(50 + 10 * i, 0));
    Step();
  }
  EXPECT_NEAR(Cam()->fieldOfView, fov - 10, 1e-3f);
  const Vector2 now = Screen(under);
  EXPECT_NEAR(now.x, centre.x, 1.5f) << "the point under the pinch centre stays there";
  EXPECT_NEAR(now.y, centre.y, 1.5f);
  // However far they spread or close, the view stays within its limits.
  for (int i = 1; i <= 40; ++i) {
    // Carries on from the 150 pixels each finger had reached, so there is no jump. The gap ends at
    // 1100 pixels, and both fingers are still on the screen.
    InputInjector::TouchMove(0, centre - Vector2(150 + 10 * i, 0));
    InputInjector::TouchMove(1, centre + Vector2(150 + 10 * i, 0));
    Step();
  }
  EXPECT_EQ(Cam()->fieldOfView, 15);
  for (int i = 1; i <= 54; ++i) {
    // The fingers close from 550 to 10 pixels either side of the centre and never cross. That is
    // 1080 pixels, or 54 degrees at the same rate, more than the 35 between the two limits.
    InputInjector::TouchMove(0, centre - Vector2(550 - 10 * i, 0));
    InputInjector::TouchMove(1, centre + Vector2(550 - 10 * i, 0));
    Step();
  }
  EXPECT_EQ(Cam()->fieldOfView, 50);
  // Lifting one finger and moving the other pans nothing until every finger is up.
  InputInjector::TouchEnd(1);
  Step();
  const Vector3 rig = Rig()->position();
  for (int i = 1; i <= 20; ++i) {
    // The remaining finger travels far more than a tap's wobble, so only the rule that a pinch
    // does not turn into a drag can hold the view still.
    InputInjector::TouchMove(0, centre + Vector2(10 * i, 5 * i));
    Step();
  }
  Settle(60);
  EXPECT_EQ(Rig()->position(), rig);
  // One finger is still down, so the camera counts as moving until that one is lifted too.
  EXPECT_TRUE(cc->movingNow);
  InputInjector::TouchEnd(0);
  Step(2);
  EXPECT_FALSE(cc->movingNow);
  Step();
  EXPECT_TRUE(addUi->activeSelf());
}

// The screen is 1280 by 720 with y growing upwards, so y = 718 pushes forward and y = 1 back. The
// cases place the border's inner edge between 2 and 5 pixels: x = 2 pans and x = 5 does not.
TEST_F(CameraRigTest, TheBorderPansOnlyAtTheBorderAndTakesOverFromTheKeys) {
  cc->bScreenBorderScroll = true;
  struct Case {
    Vector2 pointer;
    float right, forward;  // expected direction of travel in the view's frame
  };
  const std::vector<Case> cases = {
      {{640, 360}, 0, 0},  {{5, 360}, 0, 0},     {{2, 360}, -1, 0},  {{1278, 360}, 1, 0},
      {{640, 1}, 0, -1},   {{640, 718}, 0, 1},   {{1, 1}, -1, -1},   {{1274, 715}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    SetToCentre();
    const Vector3 forward = FlatForward(), right = FlatRight();
    InputInjector::MoveMouse(c.pointer);
    Step(30);
    // The pointer leaves the border before the view settles; left there, it would go on pushing.
    InputInjector::MoveMouse({640, 360});
    Settle(60);
    // The pivot started at the centre, so its position without the height is the distance
    // travelled.
    const Vector3 moved = Rig()->position() - Vector3(0, Rig()->position().y, 0);
    // Reduces the travel along the axis to -1, 0 or 1, with anything up to 0.05 either way counted
    // as none. A travel of -0.3 gives -1, which then has to match the table exactly.
    EXPECT_NEAR(glm::dot(moved, right) > 0.05f ? 1.0f : glm::dot(moved, right) < -0.05f ? -1.0f : 0.0f, c.right, 0);
    EXPECT_NEAR(glm::dot(moved, forward) > 0.05f ? 1.0f : glm::dot(moved, forward) < -0.05f ? -1.0f : 0.0f,
                c.forward, 0);
  }
  // With the pointer pushing at the left border the keys pan nothing.
  SetToCentre();
  const Vector3 right = FlatRight();
  InputInjector::MoveMouse({1, 360});
  InputInjector::PressKey(KeyCode::W);
  Step(30);
  InputInjector::ReleaseKey(KeyCode::W);
  Step(120);  // the keys' own smoothing dies down while the border still pushes
  InputInjector::MoveMouse({640, 360});
  Settle(60);
  const Vector3 moved = Flat(Rig()->position());
  // W was held for 30 frames, so any forward travel here would have come from the keys.
  EXPECT_NEAR(glm::dot(moved, FlatForward()), 0, 1e-3f);
  EXPECT_LT(glm::dot(moved, right), -0.5f);
}

TEST_F(CameraRigTest, TiltAndZoomStayWithinTheirLimitsHoweverLongTheInputLasts) {
  InputInjector::PressKey(KeyCode::R);
  for (int i = 0; i < 600; ++i) {
    Step();
    // Checked in every frame and without tolerance, so smoothing may not pass the limit even
    // briefly before coming back.
    ASSERT_LE(cc->fCurrentTilt, cc->fTiltHighLimit);
  }
  EXPECT_NEAR(cc->fCurrentTilt, cc->fTiltHighLimit, 1e-3f);
  InputInjector::ReleaseKey(KeyCode::R);
  InputInjector::PressKey(KeyCode::F);
  for (int i = 0; i < 600; ++i) {
    Step();
    ASSERT_GE(cc->fCurrentTilt, cc->fTiltLowLimit);
  }
  EXPECT_NEAR(cc->fCurrentTilt, cc->fTiltLowLimit, 1e-3f);
  InputInjector::ReleaseKey(KeyCode::F);
  // Right-dragging upwards for a long time tilts no further either.
  InputInjector::MoveMouse({640, 100});
  // A frame passes before the press, so the jump to the start point does not count as dragging.
  Step();
  InputInjector::PressMouse(MouseButton::Right);
  for (int i = 0; i < 200; ++i) {
    // 200 moves of 3 pixels take the pointer from y = 100 to y = 700, still on the screen.
    InputInjector::MoveMouseBy({0, 3});
    Step();
    ASSERT_GE(cc->fDesiredTilt, cc->fTiltLowLimit);
    ASSERT_LE(cc->fDesiredTilt, cc->fTiltHighLimit);
  }
  InputInjector::ReleaseMouse(MouseButton::Right);
  // Without tilt input the view levels out again, two seconds after the last.
  Step(100);
  // At 60 frames a second, 100 frames are about 1.7 seconds, so the two-second wait is not over
  // and some tilt must remain.
  EXPECT_NE(cc->fCurrentTilt, 0);
  Settle(300);
  EXPECT_EQ(cc->fCurrentTilt, 0);

  // Ten wheel notches zoom all the way in; more change nothing.
  const Vector3 camAtRest = Cam()->transform()->position();
  for (int i = 0; i < 10; ++i) {
    InputInjector::Scroll(1);
    Step(2);
  }
  EXPECT_FLOAT_EQ(zoom->FCurrentZoom01(), 1);
  const float travelled = glm::length(Cam()->transform()->position() - camAtRest);
  EXPECT_NEAR(travelled, zoom->fMaxZoomOffset, 1e-3f);
  // The length above has no sign; the dot product shows which way the camera went.
  EXPECT_GT(glm::dot(Cam()->transform()->position() - camAtRest, Cam()->transform()->forward()), 0)
      << "zooming in moves the camera forward";
  for (int i = 0; i < 30; ++i) {
    InputInjector::Scroll(1);
    Step(2);
  }
  EXPECT_FLOAT_EQ(zoom->FCurrentZoom01(), 1);
  for (int i = 0; i < 40; ++i) {
    InputInjector::Scroll(-1);
    Step(2);
  }
  EXPECT_FLOAT_EQ(zoom->FCurrentZoom01(), 0);
  EXPECT_NEAR(glm::length(Cam()->transform()->position() - camAtRest), 0, 1e-4f);
}

TEST_F(CameraRigTest, ZoomByFieldOfViewAndItsEasedReset) {
  zoom->bZoomWithPosition = false;
  zoom->bZoomWithFOV = true;
  pel::Camera* ui = zoom->camUICam.get();
  ASSERT_NE(ui, nullptr);
  const Vector3 camAt = Cam()->transform()->localPosition();
  for (int i = 0; i < 5; ++i) {
    InputInjector::Scroll(1);
    Step(2);
  }
  // Five notches of a tenth each.
  EXPECT_FLOAT_EQ(zoom->FCurrentZoom01(), 0.5f);
  EXPECT_FLOAT_EQ(Cam()->fieldOfView, zoom->fStartFOV - 0.5f * zoom->fMaxFOVOffset);
  EXPECT_FLOAT_EQ(ui->fieldOfView, Cam()->fieldOfView);
  EXPECT_EQ(Cam()->transform()->localPosition(), camAt) << "only the view narrows";
  // The reset eases out: halfway through its time a quarter of the zoom is left, then none.
  zoom->fResetTime = 1;
  // The event is raised by hand, so the zoom's reset is tested without loading anything.
  SaveLoadManager::singleton->eventOnTransitionStart.Invoke();
  Step(30);
  // The zoom started at 0.5, so 0.25 is a quarter of the full range and half of what the notches
  // had given.
  EXPECT_NEAR(zoom->FCurrentZoom01(), 0.25f, 0.02f);
  // Makes 62 frames in all, just over the one second set as the reset time.
  Step(32);
  EXPECT_EQ(zoom->FCurrentZoom01(), 0);
  EXPECT_FLOAT_EQ(Cam()->fieldOfView, zoom->fStartFOV);
}

TEST_F(CameraRigTest, ThePivotNeverLeavesItsSquare) {
  const float m = cc->fMaxTranslationDistance;
  auto inside = [&] {
    const Vector3 p = Rig()->position() - cc->v3TranslationOrigin;
    return std::fabs(p.x) <= m + 1e-4f && std::fabs(p.z) <= m + 1e-4f;
  };
  // 15 frames turn the view by about 22 degrees.
  HoldKey(KeyCode::E, 15);  // turned, so the keys push diagonally
  InputInjector::PressKey(KeyCode::W);
  InputInjector::PressKey(KeyCode::D);
  for (int i = 0; i < 600; ++i) {
    Step();
    ASSERT_TRUE(inside());
  }
  InputInjector::ReleaseKey(KeyCode::W);
  InputInjector::ReleaseKey(KeyCode::D);
  Settle();
  // Held there, the pivot sits in a corner of the square.
  const Vector3 p = Rig()->position() - cc->v3TranslationOrigin;
  // Absolute values are compared because it does not matter which of the four corners the keys
  // lead to.
  EXPECT_NEAR(std::fabs(p.x), m, 1e-4f);
  EXPECT_NEAR(std::fabs(p.z), m, 1e-4f);
  // Long drags the other way end at the opposite sides.
  for (int i = 0; i < 8; ++i) {
    // Dragging to the right and up pulls the ground that way, so the pivot moves left and back,
    // against the earlier push of W and D.
    MouseDrag({400, 250}, {900, 480}, 10);
    ASSERT_TRUE(inside());
  }
  Settle();
  ASSERT_TRUE(inside());
}

TEST_F(CameraRigTest, TheDefaultPositionComesBack) {
  const Vector3 home = Rig()->position();
  HoldKey(KeyCode::A, 40);
  HoldKey(KeyCode::W, 40);
  Settle();
  ASSERT_GT(glm::length(Rig()->position() - home), 1.0f);
  cc->SetToDefaultPos();
  // No frame has run since the call, so the pivot must be back at once, with its height unchanged.
  EXPECT_EQ(Rig()->position().x, 0);
  EXPECT_EQ(Rig()->position().z, 0);
  EXPECT_EQ(Rig()->position().y, home.y);
  Settle();
  EXPECT_EQ(Rig()->position(), home) << "nothing carries it off again";
}

TEST_F(CameraRigTest, ATransitionHoldsTheInputAndBringsTheDefaultViewBack) {
  const Vector3 home = Cam()->transform()->position();
  const pel::Quaternion homeRot = Cam()->transform()->rotation();
  HoldKey(KeyCode::W, 40);
  HoldKey(KeyCode::A, 40);
  for (int i = 0; i < 5; ++i) {
    InputInjector::Scroll(1);
    Step(2);
  }
  Settle();
  ASSERT_GT(glm::length(Cam()->transform()->position() - home), 3.0f);
  SaveLoadManager::Load(SaveGame::ELoadMode::NewGame, 0, "");
  Step();
  ASSERT_TRUE(cc->BInTransition());
  // Keys held during the transition pan nothing; the zoom eases back within its reset time.
  InputInjector::PressKey(KeyCode::D);
  // Together with the frame before, this is more than a second of transition, after which the zoom
  // is expected to be exactly zero.
  for (int i = 0; i < 70; ++i) {
    Step();
    ASSERT_EQ(cc->v3DesiredTranslation, Vector3(0, 0, 0));
  }
  InputInjector::ReleaseKey(KeyCode::D);
  EXPECT_EQ(zoom->FCurrentZoom01(), 0);
  // The frame count is capped so that a transition that never ends fails the next check instead of
  // hanging the test.
  for (int i = 0; i < 3000 && cc->BInTransition(); ++i) Step();
  ASSERT_FALSE(cc->BInTransition());
  Settle();
  EXPECT_LT(glm::length(Cam()->transform()->position() - home), 1e-3f);
  // Compares where the two rotations point rather than their components, since a quaternion and
  // its negative stand for the same rotation.
  EXPECT_GT(glm::dot(Cam()->transform()->rotation() * pel::vec3::forward, homeRot * pel::vec3::forward), 0.99999f);
}

// Each lock faces the same round of keys, wheel, mouse drag, border and pinch, and the view must
// come out exactly as it went in. The lock is then lifted and a pan must work, which shows that it
// was the lock that held the input.
TEST_F(CameraRigTest, LocksStopAllCameraInput) {
  struct Lock {
    const char* name;
    std::function<void(bool)> set;
  };
  const std::vector<Lock> locks = {
      {"transition",
       [](bool on) {
         SaveLoadManager::singleton->eTransitionStateCurrent = on ? SaveLoadManager::EtransitionState::TransitionMid
                                                                  : SaveLoadManager::EtransitionState::NotInTransition;
       }},
      {"input lock", [](bool on) { InputManager::Singleton()->InputLocked = on; }},
      {"no focus", [](bool on) { InputInjector::SetFocus(!on); }},
      // A panel that holds the input while it shows (the key rebinding's listening panel).
      {"lock panel",
       [](bool on) {
         // Static, because the call that lifts the lock has to find the panel created by the call
         // that set it.
         static pel::GameObject* panel = nullptr;
         if (on) {
           panel = pel::GameObject::Create("Listening");
           panel->AddComponent<LockInputOnEnable>();
         } else {
           panel->SetActive(false);
         }
       }},
  };
  cc->bScreenBorderScroll = true;
  for (const Lock& lock : locks) {
    SCOPED_TRACE(lock.name);
    lock.set(true);
    Step();
    const Vector3 pos = Rig()->position();
    const pel::Quaternion rot = Rig()->rotation();
    const float fov = Cam()->fieldOfView, z = zoom->FCurrentZoom01();
    for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::E, KeyCode::R}) HoldKey(k, 20);
    InputInjector::Scroll(1);
    Step();
    MouseDrag({640, 380}, {900, 250}, 10);
    InputInjector::MoveMouse({1, 1});  // the border
    Step(20);
    InputInjector::TouchBegin(0, {600, 350});
    InputInjector::TouchBegin(1, {700, 350});
    Step();
    InputInjector::TouchMove(0, {500, 350});
    InputInjector::TouchMove(1, {800, 350});
    Step();
    InputInjector::TouchEnd(0);
    InputInjector::TouchEnd(1);
    // Gives any input that got past the lock time to show through the smoothing.
    Settle(60);
    EXPECT_EQ(Rig()->position(), pos);
    EXPECT_EQ(Rig()->rotation(), rot);
    EXPECT_EQ(Cam()->fieldOfView, fov);
    EXPECT_EQ(zoom->FCurrentZoom01(), z);
    lock.set(false);
    // The pointer leaves the corner before the next frame runs; otherwise the border would start
    // panning as soon as the lock is off.
    InputInjector::MoveMouse({640, 360});
    Settle(30);
    // Released, the same keys move the view again.
    HoldKey(KeyCode::W, 20);
    Settle(60);
    EXPECT_GT(glm::length(Rig()->position() - pos), 0.5f);
    SetToCentre();
  }
}

TEST_F(CameraRigTest, ADragThatBeginsOnTheInterfaceDoesNotPan) {
  // Calling front() on an empty list is undefined, so the test stops here if the bar has no
  // buttons.
  ASSERT_FALSE(controller->liBuildingButtonsExisting.empty());
  const Vector2 onBar = ScreenOfUi(controller->liBuildingButtonsExisting.front()->gameObject());
  const Vector3 before = Rig()->position();
  controller->SetGoSelectedButton(nullptr);
  // The drag ends well away from the bar, so it is where the press began that must decide.
  MouseDrag(onBar, onBar + Vector2(200, 250), 20);
  controller->SetGoSelectedButton(nullptr);
  Settle();
  EXPECT_EQ(Flat(Rig()->position()), Flat(before));
}

// A preview blocks the drag unless the setting allows it, while bReactToDeltaInputs blocks it in
// any case: the last row has the setting on and no preview, and still must not pan.
TEST_F(CameraRigTest, ADragPansWhileABuildingIsPreviewedOnlyWhenTheSettingAllowsIt) {
  struct Case {
    bool preview, setting, react, pans;
  };
  const Case cases[] = {{false, false, true, true},
                        {true, false, true, false},
                        {true, true, true, true},
                        {false, true, false, false}};
  SettingsManager* settings = SettingsManager::singleton.get();
  ASSERT_NE(settings, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.preview << c.setting << c.react);
    settings->currentData.gameplayData.dragCameraInBuildmode = c.setting;
    cc->bReactToDeltaInputs = c.react;
    if (c.preview) {
      ClickAt(ScreenOfUi(controller->liBuildingButtonsExisting.front()->gameObject()));
      Step();
      ASSERT_NE(controller->GoBuildingPreview(), nullptr);
    }
    // Centring after the click on the button means that only the drag counts in the distance
    // measured below.
    SetToCentre();
    MouseDrag({640, 380}, {820, 300}, 12);
    Settle(60);
    EXPECT_EQ(glm::length(Flat(Rig()->position())) > 0.5f, c.pans);
    // Drops the preview, so the next case starts without one.
    controller->SetGoSelectedButton(nullptr);
    Step();
  }
  cc->bReactToDeltaInputs = true;
}

TEST_F(CameraRigTest, DragTurningWaitsWhileTheTutorialHoldsIt) {
  auto rightDrag = [] {
    InputInjector::MoveMouse({500, 360});
    Step();
    InputInjector::PressMouse(MouseButton::Right);
    Step();
    // Twenty moves of 10 pixels, 200 pixels to the right in all.
    for (int i = 0; i < 20; ++i) {
      InputInjector::MoveMouseBy({10, 0});
      Step();
    }
    InputInjector::ReleaseMouse(MouseButton::Right);
    Step();
  };
  cc->bAllowCamMouseRotation = false;
  float before = cc->fDesiredRotation;
  rightDrag();
  EXPECT_EQ(cc->fDesiredRotation, before);
  cc->bAllowCamMouseRotation = true;
  rightDrag();
  EXPECT_GT(cc->fDesiredRotation, before + 10) << "dragging right turns the view";
  EXPECT_GT(cc->FRotationWithMouse(), 10);
}

TEST_F(CameraRigTest, TheTurnButtonsTurnFiveDegreesAFrameWhileHeld) {
  ShootHandler* left = nullptr;
  ShootHandlerRight* right = nullptr;
  for (ShootHandler* h : pel::FindObjectsOfType<ShootHandler>()) {
    // ShootHandlerRight derives from ShootHandler, so one search finds both buttons and the cast
    // tells them apart.
    if (auto* r = dynamic_cast<ShootHandlerRight*>(h))
      right = r;
    else
      left = h;
  }
  ASSERT_TRUE(left && right) << "both turn buttons are in the HUD";
  const float start = cc->fDesiredRotation;
  const Vector2 l = ScreenOfUi(left->gameObject());
  InputInjector::MoveMouse(l);
  Step();
  InputInjector::PressMouse(MouseButton::Left);
  Step(60);
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step(3);
  // 60 frames at 5 degrees make 300; the tolerance allows one step more or less around the press
  // and the release.
  EXPECT_NEAR(cc->fDesiredRotation - start, 300, 5.01f);
  // The total must be a whole number of steps, so no frame may add a part of five degrees.
  EXPECT_FLOAT_EQ(std::fmod(cc->fDesiredRotation - start, 5.0f), 0);
  Settle();
  EXPECT_NEAR(cc->fCurrentRotation, cc->fDesiredRotation, 1e-3f);
  const float mid = cc->fDesiredRotation;
  ClickAt(ScreenOfUi(right->gameObject()));
  EXPECT_FLOAT_EQ(mid - cc->fDesiredRotation, 5) << "one frame held, one step the other way";
  EXPECT_EQ(Flat(Rig()->position()), Flat(Vector3(0, 0, 0))) << "pressing a button pans nothing";
}

TEST_F(CameraRigTest, AtRestTheViewIsExactlyStill) {
  HoldKey(KeyCode::W, 20);
  HoldKey(KeyCode::E, 20);
  HoldKey(KeyCode::R, 20);
  MouseDrag({640, 380}, {800, 300}, 12);
  // Long enough for the tilt to wait out its two seconds and level out as well; before that the
  // view would still be moving.
  Settle(400);
  const Vector3 p = Cam()->transform()->position();
  const pel::Quaternion q = Cam()->transform()->rotation();
  for (int i = 0; i < 120; ++i) {
    Step();
    // Exact equality on purpose: a tolerance would hide a tiny jitter from frame to frame.
    ASSERT_EQ(Cam()->transform()->position(), p) << "frame " << i;
    ASSERT_EQ(Cam()->transform()->rotation(), q) << "frame " << i;
  }
}

TEST_F(CameraRigTest, SmoothingNeverOvershoots) {
  // Approaching a turn and a pan, each coordinate only ever moves towards its target.
  InputInjector::PressKey(KeyCode::E);
  Step(30);
  InputInjector::ReleaseKey(KeyCode::E);
  const float target = cc->fDesiredRotation;
  // The sign lets the same two checks serve either direction. Going from -30 to -31 with a target
  // of -45, the sign is -1: the step becomes +1, and the distance to the target -14, so both
  // checks pass.
  const float sign = target < cc->fCurrentRotation ? -1.0f : 1.0f;
  float last = cc->fCurrentRotation;
  for (int i = 0; i < 240; ++i) {
    Step();
    ASSERT_GE(sign * (cc->fCurrentRotation - last), 0) << "frame " << i;
    ASSERT_LE(sign * (cc->fCurrentRotation - target), 0) << "frame " << i;
    last = cc->fCurrentRotation;
  }
  const Vector3 start = Rig()->position();
  HoldKey(KeyCode::D, 30);
  const Vector3 dir = FlatRight();
  float along = 0;
  for (int i = 0; i < 240; ++i) {
    Step();
    // The movement is projected onto the view's right axis, so a single number shows whether the
    // pan ever goes back.
    const float now = glm::dot(Rig()->position() - start, dir);
    ASSERT_GE(now, along - 1e-5f) << "a pan never drifts back";
    along = now;
  }
}

TEST_F(CameraRigTest, TutorialTotalsCountEachControl) {
  cc->ResetTutorialStats();
  const Vector3 before = Rig()->position();
  HoldKey(KeyCode::W, 30);
  Settle();
  // The pan runs in a straight line, so the path counted by the total equals the distance between
  // its two ends.
  EXPECT_NEAR(cc->FMovementWithKeys(), glm::length(Rig()->position() - before), 0.05f);
  EXPECT_EQ(cc->FMovementWithMouse(), 0);
  const Vector3 mid = Rig()->position();
  MouseDrag({600, 380}, {800, 380}, 10);
  Settle();
  EXPECT_NEAR(cc->FMovementWithMouse(), glm::length(Rig()->position() - mid), 0.05f);
  HoldKey(KeyCode::E, 30);
  // 30 frames at about 1.5 degrees. The total is positive although E lowers the rotation value, so
  // it counts the amount turned and not the direction.
  EXPECT_NEAR(cc->FRotationWithKeys(), 45, 2);
  cc->ResetTutorialStats();
  EXPECT_EQ(cc->FMovementWithKeys() + cc->FMovementWithMouse() + cc->FRotationWithKeys() + cc->FRotationWithMouse(),
            0);
}

}  // namespace
}  // namespace feedback_test
