// SoftwareCursor: placement by the hotspot and the draw after the UI.
#include "platform/app/software_cursor.h"

#include <algorithm>

#include "platform/input/cursor.h"
#include "platform/input/input.h"

namespace pel {

// Draws the cursor image as one textured rectangle in screen pixels. Draw does nothing unless
// Active holds and the cursor is visible; otherwise it takes the rectangle from Placement.
bool SoftwareCursor::Active() {
  const Texture2DPtr& image = Cursor::image();
  return Cursor::software() && image && image->width() > 0 && image->height() > 0;
}

Rect SoftwareCursor::Placement(Vector2 pointer, int screenHeight) {
  const Texture2DPtr& image = Cursor::image();
  if (!image) return Rect(pointer.x, pointer.y, 0, 0);
  const float scale = std::max(1.0f, static_cast<float>(screenHeight) / 1080.0f);
  const float w = static_cast<float>(image->width()) * scale;
  const float h = static_cast<float>(image->height()) * scale;
  // The hotspot grows with the image. At height 2160 the scale is 2: a 32 by 32 image with hotspot
  // (4, 2) and the pointer at (100, 200) starts at (92, 140) and is 64 wide.
  const Vector2 hot = Cursor::hotspot() * scale;
  // The hotspot counts from the image's top-left corner; screen y grows upwards.
  return Rect(pointer.x - hot.x, pointer.y + hot.y - h, w, h);
}

void SoftwareCursor::Draw(UiDrawList& list, int screenWidth, int screenHeight) {
  if (!Active() || !Cursor::visible()) return;
  const Vector3 p = Input::mousePosition();
  list.SetProjection(UiDrawList::PixelProjection(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
  list.ClearClipRect();
  UiBrush brush;
  brush.texture = Cursor::image();
  list.AddRect(Placement({p.x, p.y}, screenHeight), Color(1, 1, 1, 1), brush);
}

}  // namespace pel
