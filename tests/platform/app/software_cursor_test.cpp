// The software cursor: the picture hangs from its hotspot at the pointer and grows on tall screens.
#include "platform/app/software_cursor.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "support/world.h"

namespace pel::test {
namespace {

class SoftwareCursorTest : public World {};

TEST_F(SoftwareCursorTest, TheHotspotSitsOnThePointer) {
  EXPECT_FALSE(SoftwareCursor::Active()) << "no picture set";
  auto image = std::make_shared<Texture2D>(32, 32, TextureFormat::RGBA8);
  Cursor::SetImage(image, {5, 2}, false);
  EXPECT_FALSE(SoftwareCursor::Active()) << "a system cursor picture is the system's to draw";
  Cursor::SetImage(image, {5, 2}, true);
  ASSERT_TRUE(SoftwareCursor::Active());

  struct Case {
    int screenHeight;
    Rect expected;
  };
  const Case cases[] = {
      {720, Rect(95, 170, 32, 32)},    // y grows upwards: the top edge is 2 above the pointer
      {1080, Rect(95, 170, 32, 32)},
      {2160, Rect(90, 140, 64, 64)},   // twice as tall: twice the size, hotspot included
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenHeight);
    const Rect r = SoftwareCursor::Placement({100, 200}, c.screenHeight);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    // The hotspot pixel of the picture lands on the pointer.
    EXPECT_FLOAT_EQ(r.x + 5 * r.width / 32, 100);
    EXPECT_FLOAT_EQ(r.y + r.height - 2 * r.height / 32, 200);
  }

  // Drawn with the picture itself, and not at all while the cursor is hidden.
  InputInjector::SetScreenSize(1280, 720);
  InputInjector::MoveMouse({300, 400});
  Step();
  UiDrawList list;
  SoftwareCursor::Draw(list, 1280, 720);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].brush.texture, image);
  EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 295);
  Cursor::SetVisible(false);
  UiDrawList hidden;
  SoftwareCursor::Draw(hidden, 1280, 720);
  EXPECT_TRUE(hidden.batches().empty());
}

}  // namespace
}  // namespace pel::test
