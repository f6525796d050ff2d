// The pointer visuals (custom cursor, click pulse) and saving the bindings on disable.
#include <filesystem>

#include "feedback/custom_cursor.h"
#include "feedback/input_fixture.h"
#include "feedback/move_with_cursor.h"
#include "feedback/save_input_data_on_disable.h"
#include "platform/input/cursor.h"
#include "platform/input/input_mapping.h"
#include "platform/render/screen.h"

namespace feedback_test {
namespace {
using pel::InputInjector;
using pel::MouseButton;
using pel::Vector3;

// Adds nothing of its own; it gives these tests their own suite name while keeping the manager and
// the per-test data folder.
class PointerVisualsTest : public InputRecordTest {};

TEST_F(PointerVisualsTest, CustomCursorScalesWithTheScreenAndHangsFromThePointer) {
  pel::detail::ScreenBackend::SetSize(1280, 720);
  auto* cursor = pel::GameObject::Create("Cursor")->AddComponent<CustomCursor>();
  cursor->texCustomCursor = std::make_shared<pel::Texture2D>(4, 4, pel::TextureFormat::RGBA8);
  cursor->fClickScale = 1.5f;
  // Set before the first Step, because that is when the size is scaled to the screen: 24 / 1080 *
  // 720 = 16.
  cursor->iCursorScaleY = 24;
  InputInjector::MoveMouse({200, 300});
  Step();
  EXPECT_EQ(cursor->iCursorScaleX, 11) << "16 / 1080 * 720 = 10.67";
  EXPECT_EQ(cursor->iCursorScaleY, 16);

  struct Case {
    bool click;
    float w, h;
  };
  // The click row has to come second, since its button is never released. It enlarges the height
  // from 16 to 16 * 1.5 = 24.
  for (Case c : {Case{false, 11, 16}, Case{true, 16, 24}}) {  // 16.5 truncates to 16
    SCOPED_TRACE(c.click);
    if (c.click) InputInjector::PressMouse(MouseButton::Right);
    Step();
    pel::UiDrawList list;
    // The draw event is raised by hand into a list of the test's own. Four vertices make one quad,
    // and taking their bounds keeps the check independent of the order of the corners.
    pel::UiDraw::OnDraw().Invoke(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : list.vertices()) {
      minX = std::min(minX, v.position.x);
      maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxY = std::max(maxY, v.position.y);
    }
    EXPECT_EQ(minX, 200);
    EXPECT_EQ(maxY, 300) << "the top edge is at the pointer";
    EXPECT_EQ(maxX - minX, c.w);
    EXPECT_EQ(maxY - minY, c.h);
    EXPECT_FALSE(pel::Cursor::visible());
  }
  // Disabling has to undo two things: the hidden system cursor and the subscription to the draw
  // event.
  cursor->SetEnabled(false);
  EXPECT_TRUE(pel::Cursor::visible());
  pel::UiDrawList list;
  pel::UiDraw::OnDraw().Invoke(list);
  EXPECT_TRUE(list.vertices().empty()) << "no GUI pass while disabled";
}

TEST_F(PointerVisualsTest, CustomCursorShowsTheSystemCursorWhenNotHiding) {
  auto* cursor = pel::GameObject::Create("Cursor")->AddComponent<CustomCursor>();
  cursor->bHidecursor = false;
  // Hidden by hand first, so the visible cursor at the end can only be the component's doing.
  pel::Cursor::SetVisible(false);
  Step();
  pel::UiDrawList list;
  pel::UiDraw::OnDraw().Invoke(list);
  EXPECT_TRUE(pel::Cursor::visible());
}

TEST_F(PointerVisualsTest, MoveWithCursorFollowsThePointerAndPulsesOnClick) {
  auto* go = pel::GameObject::Create("Pointer");
  // A scale other than 1 shows that the pulse multiplies the object's own scale: 2 * 1.2 = 2.4.
  go->transform()->SetLocalScale({2, 2, 2});
  auto* mover = go->AddComponent<MoveWithCursor>();
  InputInjector::MoveMouse({640, 100});
  Step(2);  // the record of the first frame is read by the mover's first update
  EXPECT_EQ(go->transform()->position(), Vector3(640, 100, 0));
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));

  InputInjector::PressMouse(MouseButton::Left);
  Step();
  EXPECT_EQ(go->transform()->localScale(), Vector3(2.4f, 2.4f, 2.4f)) << "enlarged while held";
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();  // timer one frame in
  // One frame of the 0.2 s animation is t = 0.0833, so the scale has come down from 2.4 to about
  // 2.367.
  float t = (1.0f / 60.0f) / 0.2f;
  EXPECT_NEAR(mover->fCurrAnimTime, t, 1e-5f);
  EXPECT_NEAR(go->transform()->localScale().x, 2.4f + t * (2 - 2.4f), 1e-5f);
  // Thirteen frames have now run, which puts the timer at about 1.083. The scale must stop at 2
  // although the timer goes past 1.
  Step(12);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-5f) << "back within 0.2 s";
  EXPECT_GT(mover->fCurrAnimTime, 1) << "kept unclamped";
}

TEST_F(PointerVisualsTest, DisablingSaveInputDataOnDisableStoresThePlayersBindings) {
  auto* saver = pel::GameObject::Create("Saver")->AddComponent<SaveInputDataOnDisable>();
  ASSERT_TRUE(pel::InputMapping::SetBindings("Undo", {pel::Binding::OfKey(pel::KeyCode::U, 1, pel::ModifierBit(pel::Modifier::Ctrl))}));
  // Changing a binding does not write the file by itself; the next line has to do it.
  EXPECT_FALSE(std::filesystem::exists(pel::InputMapping::UserDataFile()));
  saver->SetEnabled(false);
  ASSERT_TRUE(std::filesystem::exists(pel::InputMapping::UserDataFile()));
  // The reset drops the bindings held in memory, so the U key read afterwards has to come from the
  // stored file.
  pel::Engine::Reset();
  EXPECT_EQ(pel::InputMapping::Current().Find("Undo")->bindings[0].key, pel::KeyCode::U);
}

}  // namespace
}  // namespace feedback_test
