// The per-frame input record: default bindings, locking, focus, the rotation repeat limiter,
// hot-select slots, the pointer fields and the singleton.
#include "feedback/input_manager.h"

#include <functional>
#include <string>
#include <vector>

#include "feedback/input_fixture.h"
#include "feedback/lock_input_on_enable.h"
#include "feedback/main_camera.h"
#include "platform/core/log.h"
#include "platform/input/input_mapping.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace feedback_test {
namespace {
using pel::InputInjector;
using pel::KeyCode;
using pel::MouseButton;
using pel::Vector2;
using pel::Vector3;

// Compares the record field by field with its blank values. A field added to InputData has to be
// added here too, or the lock and focus tests will not notice when it leaks through. The ray
// direction counts as blank at zero length, which a computed pointer ray never has.
bool IsFresh(const InputManager::InputData& d) {
  using BS = InputManager::ButtonState;
  for (bool b : d.bQuickSelect)
    if (b) return false;
  return d.fCameraRotate == 0 && d.fCameraTilt == 0 && d.fCameraMoveX == 0 && d.fCameraMoveZ == 0 &&
         d.bsCameraDragPan == BS::NotPressed && d.bsCameraDragRotate == BS::NotPressed &&
         d.bsCameraDragTilt == BS::NotPressed && d.v2CameraDragDelta == Vector2(0, 0) &&
         d.bsBuildingPlace == BS::NotPressed && d.bsBuildingDeselect == BS::NotPressed && d.fRotateBuilding == 0 &&
         !d.bToggleMenu && d.v3PointerScreenPos == Vector3(0, 0, 0) &&
         d.v2PointerScreenPosNormalizedFromHeight == Vector2(0, 0) && d.rayPointerToWorld.origin == Vector3(0, 0, 0) &&
         d.rayPointerToWorld.direction == Vector3(0, 0, 0) && !d.bUndo;
}

TEST(InputRecord, AFreshRecordIsBlank) {
  EXPECT_TRUE(IsFresh(InputManager::InputData()));
  EXPECT_EQ(InputManager::InputData().bQuickSelect.size(), 10u);
}

TEST_F(InputRecordTest, TheShippedDefaultsNameEveryActionAndLoadCleanly) {
  // The capture has to exist before Reload, because it is the warnings of that reload that are
  // counted.
  pel::LogCapture log;
  pel::InputMapping::Reload();
  EXPECT_EQ(log.Count(pel::LogLevel::Warning), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
  std::vector<std::string> names = {"Camera Rotate", "Camera Tilt", "Camera Pan X", "Camera Pan Z",
                                    "Camera Drag Delta X", "Camera Drag Delta Y", "Camera Drag Pan",
                                    "Camera Drag Rotate", "Camera Drag Tilt", "Building Place",
                                    "Building Deselect", "Building Rotate", "Menu Overlay Toggle", "Undo"};
  // The ten hot-select names join the fourteen above, so 24 actions are looked up in the defaults.
  for (int i = 0; i <= 9; ++i) names.push_back("Building Hot Select " + std::to_string(i));
  for (const auto& n : names) {
    const pel::ActionBindings* a = pel::InputMapping::Defaults().Find(n);
    // Fatal, because the next line dereferences the result.
    ASSERT_NE(a, nullptr) << n;
    EXPECT_FALSE(a->bindings.empty()) << n;
  }
}

// One row of the table below: act injects input before a single Step, and expect judges the record
// of that same frame. A click is therefore expected as Down here, not yet as Pressed.
struct PlayCase {
  std::string name;
  std::function<void()> act;
  std::function<bool(const InputManager::InputData&)> expect;
};

TEST_F(InputRecordTest, DefaultBindingsPlayAsDesktopBuildersDo) {
  using BS = InputManager::ButtonState;
  const PlayCase cases[] = {
      {"W pans forward", [] { InputInjector::PressKey(KeyCode::W); }, [](auto& d) { return d.fCameraMoveZ == 1; }},
      {"Down arrow pans back", [] { InputInjector::PressKey(KeyCode::Down); }, [](auto& d) { return d.fCameraMoveZ == -1; }},
      {"A pans left", [] { InputInjector::PressKey(KeyCode::A); }, [](auto& d) { return d.fCameraMoveX == -1; }},
      {"Right arrow pans right", [] { InputInjector::PressKey(KeyCode::Right); }, [](auto& d) { return d.fCameraMoveX == 1; }},
      {"Q and E turn the view", [] { InputInjector::PressKey(KeyCode::Q); }, [](auto& d) { return d.fCameraRotate == -1; }},
      {"E", [] { InputInjector::PressKey(KeyCode::E); }, [](auto& d) { return d.fCameraRotate == 1; }},
      {"left click places and drag-pans",
       [] { InputInjector::PressMouse(MouseButton::Left); },
       [](auto& d) { return d.bsBuildingPlace == BS::Down && d.bsCameraDragPan == BS::Down; }},
      {"right click deselects",
       [] { InputInjector::PressMouse(MouseButton::Right); },
       [](auto& d) { return d.bsBuildingDeselect == BS::Down && d.bsBuildingPlace == BS::NotPressed; }},
      {"wheel up turns or zooms", [] { InputInjector::Scroll(1); }, [](auto& d) { return d.fRotateBuilding == 1; }},
      {"wheel down", [] { InputInjector::Scroll(-1); }, [](auto& d) { return d.fRotateBuilding == -1; }},
      {"Escape toggles the menu", [] { InputInjector::PressKey(KeyCode::Escape); }, [](auto& d) { return d.bToggleMenu; }},
      {"Ctrl+Z undoes",
       [] {
         // Both keys go down ahead of the same Step, so the record has to recognise modifier and
         // key together in one frame. The row after this one presses Z without the modifier as the
         // counterpart.
         InputInjector::PressKey(KeyCode::LeftCtrl);
         InputInjector::PressKey(KeyCode::Z);
       },
       [](auto& d) { return d.bUndo; }},
      {"Z alone does not undo", [] { InputInjector::PressKey(KeyCode::Z); }, [](auto& d) { return !d.bUndo; }},
      {"a tap places", [] { InputInjector::TouchBegin(4, {300, 200}); },
       [](auto& d) { return d.bsBuildingPlace == BS::Down && d.v3PointerScreenPos == Vector3(300, 200, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    Step();
    EXPECT_TRUE(c.expect(D()));
    // Everything is let go and 12 frames pass, which is 0.2 s at 60 frames a second and twice the
    // 0.1 s cooldown. Without the wait, a row could inherit held buttons or a running cooldown
    // from the row before.
    InputInjector::ReleaseAll();
    Step(12);  // past any rotation cooldown
  }
}

TEST_F(InputRecordTest, DraggingMovesTheDragDeltaInScreenHeights) {
  pel::detail::ScreenBackend::SetSize(1920, 1080);
  InputInjector::MoveMouse({500, 500});
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  // The mouse moves by 54 and -27 pixels. On a screen 1080 high that is 0.05 and -0.025 of the
  // height, which makes 1 and -0.5 units of drag. Both axes are measured against the height, so
  // the width of 1920 plays no part.
  InputInjector::MoveMouse({554, 473});
  Step();
  EXPECT_EQ(D().bsCameraDragPan, InputManager::ButtonState::Pressed);
  // Moving by a twentieth of the screen height one way is a whole unit of drag.
  EXPECT_NEAR(D().v2CameraDragDelta.x, 1.0f, 1e-5f);
  EXPECT_NEAR(D().v2CameraDragDelta.y, -0.5f, 1e-5f);
}

TEST_F(InputRecordTest, HotSelectKeysFillTheirSlotsAndZeroIsTheTenth) {
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE(digit);
    InputInjector::PressKey(pel::DigitKey(digit));
    Step();
    // Digit 1 belongs to slot 0 and digit 9 to slot 8, while digit 0 wraps round to slot 9, as on
    // the keyboard's number row.
    int slot = digit == 0 ? 9 : digit - 1;
    // All ten slots are compared, so a key that also fills a neighbouring slot fails the test.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(D().bQuickSelect[i], i == slot) << "slot " << i;
    // The key is still held in this second frame, yet the slot has to be empty again: the flag
    // marks the press and not the hold.
    Step();
    EXPECT_FALSE(D().bQuickSelect[slot]) << "pressed in this frame only";
    InputInjector::ReleaseKey(pel::DigitKey(digit));
    Step();
  }
}

// Puts something into every field the player can drive.
void HoldEverything() {
  // A position away from the origin makes both pointer position fields differ from their blank
  // values.
  InputInjector::MoveMouse({640, 360});
  for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::E, KeyCode::R, KeyCode::Period, KeyCode::Digit3,
                    KeyCode::Escape, KeyCode::LeftCtrl, KeyCode::Z})
    InputInjector::PressKey(k);
  InputInjector::PressMouse(MouseButton::Left);
  InputInjector::PressMouse(MouseButton::Right);
}

// A way to blank the record. Calling set with true starts the blanking and with false ends it, so
// the tests can run the same steps for each way.
struct Blanker {
  std::string name;
  std::function<void(InputManager*, bool)> set;
};

const Blanker kBlankers[] = {
    {"locked", [](InputManager* m, bool on) { m->InputLocked = on; }},
    {"unfocused", [](InputManager*, bool on) { InputInjector::SetFocus(!on); }},
};

TEST_F(InputRecordTest, LockedOrUnfocusedEveryFieldIsBlank) {
  for (const auto& b : kBlankers) {
    SCOPED_TRACE(b.name);
    // SetUp replaces manager_, which is why set receives the manager as an argument when it is
    // called instead of keeping one.
    SetUp();  // a clean world and manager per case
    HoldEverything();
    Step();
    // The record must be filled before it is blanked, otherwise a record that never took any input
    // would pass the loop below.
    ASSERT_FALSE(IsFresh(D()));
    // A rotation step in this frame means that a cooldown has just begun, which the last check of
    // this test relies on.
    ASSERT_NE(D().fRotateBuilding, 0);
    b.set(manager_, true);
    // Fresh movement and a wheel turn arrive during the blanking, so the drag delta and the wheel
    // are tested as well as the keys already held.
    InputInjector::MoveMouseBy({30, 10});
    InputInjector::Scroll(1);
    // Twenty frames are a third of a second, more than three times the cooldown. Had its clock
    // gone on, the flag checked after the loop would have been cleared by then.
    for (int i = 0; i < 20; ++i) {
      Step();
      ASSERT_TRUE(IsFresh(D())) << "frame " << i;
    }
    EXPECT_TRUE(manager_->buildingRotationButtonOnCD) << "the cooldown does not run while blanked";
  }
}

TEST_F(InputRecordTest, AButtonReleasedDuringTheLockGivesNoUpAfterwards) {
  for (const auto& b : kBlankers) {
    SCOPED_TRACE(b.name);
    SetUp();  // a clean world and manager per case
    InputInjector::PressMouse(MouseButton::Left);
    InputInjector::PressKey(KeyCode::Digit5);
    // Two frames take the button from Down to Pressed, the state from which a release would
    // normally give Up.
    Step(2);
    ASSERT_EQ(D().bsBuildingPlace, BS::Pressed);
    b.set(manager_, true);
    Step();
    // The release falls between two blanked frames. When the blanking ends, the edge is already
    // past, so the first live frame has to show NotPressed and no late Up.
    InputInjector::ReleaseMouse(MouseButton::Left);
    InputInjector::ReleaseKey(KeyCode::Digit5);
    Step(2);
    b.set(manager_, false);
    Step();
    EXPECT_EQ(D().bsBuildingPlace, BS::NotPressed);
    EXPECT_EQ(D().bsCameraDragPan, BS::NotPressed);
    // Slot 4 belongs to digit 5.
    EXPECT_FALSE(D().bQuickSelect[4]);
  }
}

TEST_F(InputRecordTest, EitherOfTwoLocksClearsTheLock) {
  // The first pass switches off lock A and the second lock B, so the result cannot depend on which
  // of them was added last.
  for (int released = 0; released < 2; ++released) {
    SCOPED_TRACE(released);
    pel::GameObject* a = pel::GameObject::Create("Lock A");
    pel::GameObject* b = pel::GameObject::Create("Lock B");
    a->AddComponent<LockInputOnEnable>();
    b->AddComponent<LockInputOnEnable>();
    // There is no Step before this check: adding the component to an active object sets the flag
    // at once.
    EXPECT_TRUE(manager_->InputLocked);
    InputInjector::PressKey(KeyCode::W);
    Step();
    EXPECT_EQ(D().fCameraMoveZ, 0);
    (released == 0 ? a : b)->SetActive(false);
    EXPECT_FALSE(manager_->InputLocked) << "the lock is a flag, not a count";
    Step();
    // W was held all along. Movement follows the held key and not its press, so it returns without
    // a new one.
    EXPECT_EQ(D().fCameraMoveZ, 1);
    pel::DestroyImmediate(a);
    pel::DestroyImmediate(b);
    // Cleared by hand so that the next pass starts unlocked, whatever destroying the two objects
    // did to the flag.
    manager_->InputLocked = false;
    InputInjector::ReleaseAll();
    Step();
  }
}

TEST_F(InputRecordTest, AHeldRotateKeyStepsAtOnceThenOnceAfterEachCooldown) {
  // The frame numbers expected below hold at 60 frames a second only, so a changed step size is
  // reported here first.
  ASSERT_FLOAT_EQ(pel::Time::deltaTime, 1.0f / 60.0f);
  InputInjector::PressKey(KeyCode::Period);
  std::vector<int> steps;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    if (D().fRotateBuilding != 0) {
      EXPECT_EQ(D().fRotateBuilding, 1);
      steps.push_back(frame);
    }
  }
  // The clock passes 0.1 s in the seventh frame of a cooldown (7/60 s); that frame yields none,
  // the next one steps: 7 frames apart, a little more than 0.1 s.
  EXPECT_EQ(steps, (std::vector<int>{0, 7, 14, 21, 28}));
}

TEST_F(InputRecordTest, AWheelMovementStepsByItsSignEvenWhenItRoundsToZero) {
  struct Case {
    Vector2 scroll;
    float step;
  };
  // A movement of 0.2 would round to 0, so its sign gives the step of 1, while 1.6 rounds to 2.
  // The row with 0.7 on x shows that sideways scrolling counts too.
  const Case cases[] = {{{0, 0.2f}, 1}, {{0, -0.3f}, -1}, {{0, 0.5f}, 1}, {{0.7f, 0}, 1}, {{0, 1.6f}, 2}};
  for (const auto& c : cases) {
    // One axis is zero in each row, so the sum is the amount scrolled.
    SCOPED_TRACE(c.scroll.x + c.scroll.y);
    InputInjector::PressKey(KeyCode::Comma);  // starts a cooldown
    Step();
    ASSERT_EQ(D().fRotateBuilding, -1);
    ASSERT_TRUE(manager_->buildingRotationButtonOnCD);
    InputInjector::ReleaseKey(KeyCode::Comma);
    InputInjector::Scroll(c.scroll);
    Step();
    EXPECT_EQ(D().fRotateBuilding, c.step) << "the wheel ignores the running cooldown";
    EXPECT_TRUE(manager_->mouseWheelUsed);
    // Ten frames are about 0.17 s, enough for the cooldown to run out. The next row's comma key
    // must step at once, and it would be held back otherwise.
    Step(10);
  }
}

TEST_F(InputRecordTest, EveryWheelFrameStepsWhileTheCooldownRuns) {
  for (int i = 0; i < 4; ++i) {
    // Small turns come in four frames in a row with no pause. Each must give a whole step, where a
    // held key would have to wait about seven frames.
    InputInjector::Scroll(0.1f);
    Step();
    EXPECT_EQ(D().fRotateBuilding, 1) << i;
  }
  // A frame without a turn gives 0, so the wheel's step does not linger in the record.
  Step();
  EXPECT_EQ(D().fRotateBuilding, 0);
}

TEST_F(InputRecordTest, PointerAtTheRightEdgeOfAFullHdScreen) {
  pel::detail::ScreenBackend::SetSize(1920, 1080);
  InputInjector::MoveMouse({1919, 540});
  Step();
  EXPECT_EQ(D().v3PointerScreenPos, Vector3(1919, 540, 0));
  // Both coordinates are divided by the height: 1919 / 1080 is about 1.777 and 540 / 1080 is 0.5.
  // On a wide screen x therefore goes beyond 1.
  EXPECT_NEAR(D().v2PointerScreenPosNormalizedFromHeight.x, 1.78f, 0.005f);
  EXPECT_NEAR(D().v2PointerScreenPosNormalizedFromHeight.y, 0.5f, 1e-6f);
}

TEST_F(InputRecordTest, ThePointerRayGoesThroughTheMainCamera) {
  pel::GameObject* go = pel::GameObject::Create("Main Camera");
  go->transform()->SetPosition({0, 10, -10});
  go->transform()->SetRotation(pel::Euler({45, 0, 0}));
  auto* cam = go->AddComponent<pel::Camera>();
  go->AddComponent<MainCamera>();
  // Checked without a Step in between: the camera is already known once MainCamera sits on the
  // same object.
  ASSERT_EQ(MainCamera::Cam(), cam);
  InputInjector::MoveMouse({100, 600});
  Step();
  pel::Ray want = cam->ScreenPointToRay(Vector3(100, 600, 0));
  EXPECT_EQ(D().rayPointerToWorld.origin, want.origin);
  EXPECT_EQ(D().rayPointerToWorld.direction, want.direction);
  // Two zero rays would also be equal to each other, so the unit length proves that a real ray was
  // compared.
  EXPECT_NEAR(glm::length(want.direction), 1, 1e-5f);
}

TEST_F(InputRecordTest, OutsideMouseModeTheRecordKeepsItsValues) {
  for (auto mode : {InputManager::InputMode::Controller, InputManager::InputMode::Mobile}) {
    InputInjector::PressKey(KeyCode::W);
    InputInjector::MoveMouse({10, 20});
    // This frame is still polled in mouse mode and leaves W and the pointer at (10, 20) in the
    // record, the values that must outlast the mode change.
    Step();
    manager_->inputModeCurrent = mode;
    InputInjector::ReleaseKey(KeyCode::W);
    InputInjector::PressKey(KeyCode::Escape);
    InputInjector::MoveMouse({400, 300});
    Step(3);
    EXPECT_EQ(D().fCameraMoveZ, 1);
    EXPECT_FALSE(D().bToggleMenu);
    EXPECT_EQ(D().v3PointerScreenPos, Vector3(10, 20, 0));
    // The lock applies whatever the mode is, so here the kept values do disappear.
    manager_->InputLocked = true;
    Step();
    EXPECT_TRUE(IsFresh(D())) << "the lock still blanks";
    manager_->InputLocked = false;
    // Mouse mode returns before the closing Step, so that frame polls the released keys and the
    // second mode starts from an idle record.
    manager_->inputModeCurrent = InputManager::InputMode::Mouse;
    InputInjector::ReleaseAll();
    Step();
  }
}

TEST_F(InputRecordTest, ASecondManagerRemovesItselfAndTheFirstStays) {
  pel::GameObject* other = pel::GameObject::Create("Other");
  other->AddComponent<InputManager>();
  // One frame passes before the checks, so a removal that is put off until the end of the frame
  // has happened too.
  Step();
  EXPECT_EQ(InputManager::Singleton(), manager_);
  EXPECT_EQ(InputManager::instance.get(), manager_);
  EXPECT_EQ(other->GetComponent<InputManager>(), nullptr);
  EXPECT_TRUE(other->IsAlive()) << "only the component goes";
}

TEST_F(InputRecordTest, TheBuildButtonRaisesTheRequestFlag) {
  EXPECT_FALSE(manager_->JianzaoLe);
  manager_->BuildButtonPress();
  // A whole frame of polling lies between the press and the check, and it must leave the flag
  // alone.
  Step();
  EXPECT_TRUE(manager_->JianzaoLe) << "it stays until the placement consumes it";
}

TEST_F(InputRecordTest, PollButtonStateFollowsDownPressedUp) {
  InputInjector::PressMouse(MouseButton::Right);
  std::vector<BS> seen;
  for (int i = 0; i < 3; ++i) {
    // Letting go before the third Step puts the Up into that frame. The fourth Step, after the
    // loop, has no change left to report and gives NotPressed.
    if (i == 2) InputInjector::ReleaseMouse(MouseButton::Right);
    Step();
    seen.push_back(manager_->PollButtonState("Building Deselect"));
  }
  Step();
  seen.push_back(manager_->PollButtonState("Building Deselect"));
  EXPECT_EQ(seen, (std::vector<BS>{BS::Down, BS::Pressed, BS::Up, BS::NotPressed}));
}

}  // namespace
}  // namespace feedback_test
