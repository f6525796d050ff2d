// Action mapping: axes, button edges, chords, touch gestures, the player's store and bad files.
#include "support/test_data_folder.h"
#include "platform/input/input_mapping.h"

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/storage/storage.h"
#include "support/world.h"

namespace pel {
namespace {
namespace fs = std::filesystem;

// The bindings overlap on purpose: "Undo" and "Plain Z" share the Z key, "Place" and "Drag" share
// a touch, and "Pan" has opposing keys. A binding without a scale counts as 1.
constexpr const char* kDefaults = R"({
  "version": 1,
  "actions": [
    { "name": "Pan", "type": "axis",
      "bindings": [ {"key": "D"}, {"key": "A", "scale": -1}, {"key": "Right"}, {"key": "Left", "scale": -1} ] },
    { "name": "Look", "type": "axis",
      "bindings": [ {"mouse": "X", "unit": "screenHeights", "scale": 2}, {"key": "L"} ] },
    { "name": "Turn", "type": "axis", "bindings": [ {"wheel": "Y"} ] },
    { "name": "Zoom", "type": "axis", "bindings": [ {"touch": "Pinch", "scale": 0.5} ] },
    { "name": "Place", "type": "button", "bindings": [ {"mouseButton": "Left"}, {"touch": "Tap"} ] },
    { "name": "Drag", "type": "button", "bindings": [ {"touch": "Drag"} ] },
    { "name": "Undo", "type": "button", "bindings": [ {"key": "Ctrl+Z"} ] },
    { "name": "Plain Z", "type": "button", "bindings": [ {"key": "Z"} ] },
    { "name": "Menu", "type": "button", "bindings": [ {"key": "Escape"} ] }
  ] })";

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // Opening the stream empties an existing file, and the temporary closes at the end of the
  // statement, so the text is complete on disk when the caller reads it.
  std::ofstream(file) << text;
}

// Points Storage at a content folder and a data folder made for the running test, so saved
// bindings cannot leak from one test into another.
class InputMappingTest : public test::World {
 protected:
  void SetUp() override {
    root_ = fs::path(PELVORIN_TEST_OUTPUT) / "input_mapping" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A bindings file saved by an earlier run would override the defaults, so the folder is
    // emptied first. A missing folder is no error for remove_all.
    fs::remove_all(root_);
    WriteText(root_ / "content" / "input" / "bindings.json", kDefaults);
    WriteText(root_ / "content" / "layers.json", "{}");
    // Both roots are set before the base set-up runs, so anything it reads already comes from this
    // test's folders.
    Storage::SetContentRoot(root_ / "content");
    Storage::SetDataFolder(root_ / "data");
    World::SetUp();
  }
  void TearDown() override {
    // The base tears down while Storage still points at this test's folders; only then are the
    // shared settings put back.
    World::TearDown();
    Storage::SetContentRoot({});
    Storage::SetDataFolder(pel::test::TestDataFolder());
  }
  // The first call after a reset reads the bindings files. Tests therefore call it once before
  // injecting input, or after changing a file they want read.
  static InputPlayer& P() { return *InputMapping::GetPlayer(0); }
  fs::path root_;
};

TEST_F(InputMappingTest, OnlyPlayerZeroExists) {
  EXPECT_NE(InputMapping::GetPlayer(0), nullptr);
  // An id without a player gives null, unlike an unknown action name, which reads as blank on a
  // valid player.
  EXPECT_EQ(InputMapping::GetPlayer(1), nullptr);
  EXPECT_EQ(InputMapping::GetPlayer(0)->id(), 0);
}

TEST_F(InputMappingTest, KeyAxesSumAndClamp) {
  struct Case {
    std::vector<KeyCode> held;
    float pan;
  };
  // The clamp applies to the sum: D with Right makes 2 and reads 1, while A, Left and D make -1 -
  // 1 + 1 = -1. Clamping each direction first would give 0 there.
  const Case cases[] = {{{KeyCode::D}, 1}, {{KeyCode::A}, -1}, {{KeyCode::D, KeyCode::Right}, 1},
                        {{KeyCode::A, KeyCode::D}, 0}, {{KeyCode::A, KeyCode::Left, KeyCode::D}, -1}, {{}, 0}};
  P();
  for (const auto& c : cases) {
    for (auto k : c.held) InputInjector::PressKey(k);
    Step();
    EXPECT_FLOAT_EQ(P().GetAxisRaw("Pan"), c.pan) << c.held.size() << " keys";
    // The releases need a frame of their own, or keys from this case would still count in the next
    // one.
    InputInjector::ReleaseAll();
    Step();
  }
}

TEST_F(InputMappingTest, PointerAxesInScreenHeightsAddToKeys) {
  InputInjector::SetScreenSize(1920, 1080);
  P();
  InputInjector::MoveMouse({540, 0});
  InputInjector::PressKey(KeyCode::L);
  InputInjector::Scroll(-0.25f);
  Step();
  // The pointer starts at 0, so it moved 540 pixels, half of the 1080 screen height. Times the
  // scale of 2 that is 1, and the held L adds 1. The total of 2 is not clamped, unlike a sum of
  // keys alone.
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Look"), 540.0f / 1080.0f * 2 + 1);
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Turn"), -0.25f);
  // The first name supplies x and the second y.
  EXPECT_EQ(P().GetAxis2DRaw("Turn", "Look"), Vector2(-0.25f, 2));
  Step();
  // Mouse and wheel count only in the frame they moved in, but L is still held and keeps giving 1.
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Look"), 1) << "no movement in this frame";
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Turn"), 0);
}

TEST_F(InputMappingTest, ButtonEdgesLastOneFrameEvenWhenNobodyReads) {
  P();
  InputInjector::PressKey(KeyCode::Escape);
  Step();
  EXPECT_TRUE(P().GetButtonDown("Menu"));
  EXPECT_TRUE(P().GetButton("Menu"));
  Step();
  EXPECT_FALSE(P().GetButtonDown("Menu"));
  EXPECT_TRUE(P().GetButton("Menu"));
  InputInjector::ReleaseKey(KeyCode::Escape);
  // The release edge belongs to the first of these two frames. It is not kept for a late reader,
  // so by the second frame it has gone.
  Step(2);  // the release frame passes unread
  EXPECT_FALSE(P().GetButtonUp("Menu"));
  EXPECT_FALSE(P().GetButton("Menu"));
}

TEST_F(InputMappingTest, ALongerChordHidesTheShorterOne) {
  P();
  InputInjector::PressKey(KeyCode::LeftCtrl);
  InputInjector::PressKey(KeyCode::Z);
  Step();
  EXPECT_TRUE(P().GetButtonDown("Undo"));
  // Z is down as well, but the binding that also needs Ctrl claims it.
  EXPECT_FALSE(P().GetButton("Plain Z"));
  InputInjector::ReleaseKey(KeyCode::LeftCtrl);
  // Z was never lifted. Once Ctrl goes, the chord ends and the plain binding takes over with a
  // fresh down edge of its own.
  Step();
  EXPECT_TRUE(P().GetButtonUp("Undo"));
  EXPECT_TRUE(P().GetButtonDown("Plain Z"));
  InputInjector::PressKey(KeyCode::RightCtrl);
  Step();
  EXPECT_TRUE(P().GetButtonDown("Undo")) << "either Ctrl key";
}

TEST_F(InputMappingTest, TapIsHeldFromTouchToLiftAndASecondFingerCancelsIt) {
  // "Place" is also bound to the left mouse button, so an emulated mouse would hold it whatever
  // the tap does.
  InputInjector::SetTouchEmulatesMouse(false);
  P();
  InputInjector::TouchBegin(1, {100, 100});
  Step();
  EXPECT_TRUE(P().GetButtonDown("Place"));
  // Neither gesture waits to see what the finger does: both go down in the frame it lands, before
  // any movement.
  EXPECT_TRUE(P().GetButtonDown("Drag"));
  InputInjector::TouchEnd(1);
  Step();
  EXPECT_TRUE(P().GetButtonUp("Place"));

  InputInjector::TouchBegin(2, {100, 100});
  Step();
  InputInjector::TouchBegin(3, {200, 100});
  Step();
  // The second finger ends both buttons although no finger was lifted.
  EXPECT_TRUE(P().GetButtonUp("Place")) << "two fingers are a pinch, not a tap";
  EXPECT_TRUE(P().GetButtonUp("Drag"));
  InputInjector::TouchEnd(3);
  Step(2);
  // With finger 2 still down, "Drag" resumes because one finger is enough for it, while "Place"
  // needs a new touch after all have been lifted.
  EXPECT_FALSE(P().GetButton("Place")) << "no tap until every finger is up";
  EXPECT_TRUE(P().GetButton("Drag"));
}

TEST_F(InputMappingTest, PinchIsTheChangeOfFingerDistance) {
  InputInjector::SetTouchEmulatesMouse(false);
  P();
  InputInjector::TouchBegin(1, {100, 100});
  InputInjector::TouchBegin(2, {200, 100});
  Step();
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Zoom"), 0) << "no change in the frame the fingers land";
  InputInjector::TouchMove(1, {80, 100});
  InputInjector::TouchMove(2, {240, 100});
  Step();
  // The fingers move from 100 apart to 160 apart, so the change is 60 and the scale of 0.5 makes
  // it 30. The result is not limited to 1.
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Zoom"), (160.0f - 100.0f) * 0.5f);
  Step();
  // The fingers are still 160 apart, but the axis gives the change since the previous frame, not
  // since they landed.
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Zoom"), 0);
}

TEST_F(InputMappingTest, UnknownActionsReadBlankAndAreReportedOnce) {
  LogCapture log;
  EXPECT_FALSE(P().GetButton("Jump"));
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Jump"), 0);
  // Two different getters asked for the same unknown name, and the warning comes once for the
  // name.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no action named \"Jump\""));
}

TEST_F(InputMappingTest, PlayerBindingsRoundTripThroughTheDataFolder) {
  ASSERT_TRUE(InputMapping::SetBindings("Menu", {Binding::OfKey(KeyCode::F10), Binding::OfKey(KeyCode::Q, 1, ModifierBit(Modifier::Alt))}));
  // SetBindings replaces the whole list of an action: the mouse X and L bindings of "Look" are
  // gone after this.
  ASSERT_TRUE(InputMapping::SetBindings("Look", {Binding::OfMouseAxis(PointerAxis::Y, -3, BindingUnit::ScreenHeights),
                                                 Binding::OfTouch(TouchGesture::Pinch, 0.25f)}));
  // A refused call must leave nothing behind, which the comparison with the reloaded set would
  // show.
  EXPECT_FALSE(InputMapping::SetBindings("Jump", {}));
  // Taken by value, because the reset below discards the bindings in memory.
  const BindingSet changed = InputMapping::Current();
  ASSERT_TRUE(InputMapping::SaveUserData().ok());

  Engine::Reset();  // as at the next start
  EXPECT_EQ(InputMapping::Current().actions, changed.actions);
  // Shows that the equality above did not hold merely because both sides were the defaults.
  EXPECT_NE(InputMapping::Current().actions, InputMapping::Defaults().actions);
  InputInjector::PressKey(KeyCode::F10);
  Step();
  EXPECT_TRUE(P().GetButtonDown("Menu")) << "the loaded bindings drive the action";

  auto file = Storage::ReadTextFile(InputMapping::UserDataFile());
  ASSERT_TRUE(file.ok());
  EXPECT_NE(file->find("Alt+Q"), std::string::npos);
  EXPECT_EQ(file->find("\"Pan\""), std::string::npos) << "only changed actions are stored";

  InputMapping::RevertToDefaults();
  // Nothing differs from the defaults now, but saving must still undo the earlier file, or the
  // next start would load F10 again.
  ASSERT_TRUE(InputMapping::SaveUserData().ok());
  Engine::Reset();
  EXPECT_EQ(InputMapping::Current().actions, InputMapping::Defaults().actions);
}

TEST_F(InputMappingTest, RevertingOneActionKeepsTheOthers) {
  InputMapping::SetBindings("Menu", {Binding::OfKey(KeyCode::F10)});
  InputMapping::SetBindings("Undo", {Binding::OfKey(KeyCode::U)});
  EXPECT_TRUE(InputMapping::RevertToDefaults("Menu"));
  EXPECT_EQ(*InputMapping::Current().Find("Menu"), *InputMapping::Defaults().Find("Menu"));
  EXPECT_EQ(InputMapping::Current().Find("Undo")->bindings, std::vector<Binding>{Binding::OfKey(KeyCode::U)});
}

// One broken player file and what must come of it. An action named in neither list is not checked
// for that case.
struct BadFile {
  std::string name;
  std::string text;
  std::vector<std::string> messages;  ///< fragments every one of which must be logged
  std::vector<std::string> defaulted;  ///< actions left at their defaults
  std::vector<std::string> applied;    ///< actions the file did give
};

TEST_F(InputMappingTest, ABadPlayerFileIsReportedAndDefaultsFillTheGaps) {
  // A valid entry that moves "Menu" from Escape to F10. It stands before or after the broken one,
  // to show that an error spoils neither earlier nor later entries.
  const std::string good = R"({ "name": "Menu", "type": "button", "bindings": [ {"key": "F10"} ] })";
  // A float ends near 3.4e38, so -3.5e38 is a valid double but too large as a scale, while 1e999
  // exceeds even a double. The first is reported as the parsed number, the second as it was
  // written.
  const BadFile cases[] = {
      {"not json", "{ \"actions\": [\n  {", {"bindings.json: (root): not valid JSON: line 2, column 4"}, {"Menu", "Undo"}, {}},
      // A number beyond a double (which the JSON library refuses) costs only its own action.
      {"number beyond a double",
       R"({ "actions": [ { "name": "Undo", "type": "button", "bindings": [ {"key": "U", "scale": 1e999} ] }, )" + good + "] }",
       {"actions[0].bindings[0].scale: expected a number within a float's range", "got 1e999",
        "\"Undo\" keeps its default bindings"},
       {"Undo"}, {"Menu"}},
      {"number beyond a float",
       R"({ "actions": [ )" + good + R"(, { "name": "Undo", "type": "button", "bindings": [ {"key": "U", "scale": -3.5e38} ] } ] })",
       {"actions[1].bindings[0].scale: expected a number within a float's range", "got -3.5e+38"}, {"Undo"}, {"Menu"}},
      {"version beyond a double", R"({ "version": -32e321, "actions": [ )" + good + "] }",
       {"version: expected 1, got -32e321"}, {"Undo"}, {"Menu"}},
      {"unknown action",
       R"({ "actions": [ { "name": "Jump", "type": "button", "bindings": [ {"key": "J"} ] }, )" + good + "] }",
       {"actions[0].name: unknown action \"Jump\""}, {"Undo"}, {"Menu"}},
      {"unknown key",
       R"({ "actions": [ { "name": "Undo", "type": "button", "bindings": [ {"key": "Ctrl+Zed"} ] }, )" + good + "] }",
       {"actions[0].bindings[0].key: expected a key name", "\"Ctrl+Zed\"", "\"Undo\" keeps its default bindings"},
       {"Undo"}, {"Menu"}},
      {"wrong type",
       R"({ "actions": [ )" + good + R"(, { "name": "Pan", "type": "button", "bindings": [ {"key": "P"} ] } ] })",
       {"actions[1].type: expected \"axis\" for \"Pan\""}, {"Pan"}, {"Menu"}},
      {"unknown field",
       R"({ "actions": [ { "name": "Undo", "type": "button", "bindings": [ {"key": "U", "repeat": true} ] }, )" + good + "] }",
       {"actions[0].bindings[0].repeat: unknown field"}, {"Undo"}, {"Menu"}},
      {"not a list", R"({ "actions": { "Menu": "F10" } })", {"actions: expected a list of actions"}, {"Menu"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    WriteText(InputMapping::UserDataFile(), c.text);
    // Capturing must begin before the call to P, since that is when the file is read and its
    // errors are logged.
    LogCapture log;
    P();
    for (const auto& m : c.messages) EXPECT_TRUE(log.Contains(m)) << m;
    EXPECT_TRUE(log.Contains(InputMapping::UserDataFile().string())) << "the message names the file";
    for (const auto& a : c.defaulted) EXPECT_EQ(*InputMapping::Current().Find(a), *InputMapping::Defaults().Find(a)) << a;
    for (const auto& a : c.applied) EXPECT_NE(*InputMapping::Current().Find(a), *InputMapping::Defaults().Find(a)) << a;
  }
}

TEST_F(InputMappingTest, ABadDefaultsFileKeepsWhatItCanGive) {
  // Replaces the file from SetUp. This works because nothing has asked for a player yet, so the
  // defaults are still unread.
  WriteText(InputMapping::DefaultsFile(), R"({ "actions": [
      { "name": "Menu", "type": "button", "bindings": [ {"key": "Escape"} ] },
      { "name": "Pan", "type": "axis", "bindings": [ {"key": "D"}, {"mouseButton": "Fourth"} ] },
      { "name": "Menu", "type": "button", "bindings": [ {"key": "M"} ] } ] })");
  LogCapture log;
  P();
  InputInjector::PressKey(KeyCode::D);
  InputInjector::PressKey(KeyCode::Escape);
  Step();
  EXPECT_TRUE(log.Contains("actions[1].bindings[1].mouseButton: expected \"Left\", \"Right\" or \"Middle\", got \"Fourth\""));
  // The first entry of the name wins: Escape holds "Menu" below, and the later M binding is
  // dropped.
  EXPECT_TRUE(log.Contains("actions[2].name: action \"Menu\" is named twice"));
  EXPECT_TRUE(P().GetButton("Menu"));
  // In a player's file one bad binding sends the whole action back to its defaults. Here there is
  // nothing to go back to, so only the bad binding is left out.
  EXPECT_FLOAT_EQ(P().GetAxisRaw("Pan"), 1) << "the good binding of a broken action stays";
}

TEST_F(InputMappingTest, WrittenBindingsReadBackTheSame) {
  // The set covers what a writer could easily lose: two modifiers together, negative and
  // fractional scales, a unit other than the default, and an action without bindings.
  BindingSet set;
  set.actions.push_back({"A", ActionType::Axis,
                         {Binding::OfKey(KeyCode::F5, -2, ModifierBit(Modifier::Ctrl) | ModifierBit(Modifier::Shift)),
                          Binding::OfWheel(PointerAxis::X, 0.5f), Binding::OfTouch(TouchGesture::DragY, 3, BindingUnit::ScreenHeights)}});
  set.actions.push_back({"B", ActionType::Button, {Binding::OfMouseButton(MouseButton::Middle), Binding::OfTouch(TouchGesture::Tap)}});
  set.actions.push_back({"C", ActionType::Button, {}});
  // The text is passed in directly and no file of this name is written here.
  BindingsFileRead back = ReadBindings(WriteBindings(set), "x.json");
  // The message is evaluated only if the check fails, so front is not called on an empty list.
  EXPECT_TRUE(back.errors.empty()) << back.errors.front();
  EXPECT_EQ(back.set.actions, set.actions);
}

}  // namespace
}  // namespace pel
