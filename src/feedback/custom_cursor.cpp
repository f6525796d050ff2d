// Cursor size follows the screen height; the texture hangs from its top-left corner at the pointer.
#include "feedback/custom_cursor.h"
#include "platform/content/registry.h"

#include "platform/core/math.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

// Draws the cursor texture at the pointer in each UI draw pass while the component is enabled.
// OnEnable subscribes OnGUI and keeps the token OnDisable needs to unsubscribe; the callback
// captures this, so the subscription must not outlive the component. Start scales the size once,
// and each pass reads the pointer and the buttons afresh.
void CustomCursor::OnEnable() {
  guiToken_ = pel::UiDraw::OnDraw().Add(this, [this](pel::UiDrawList& list) { OnGUI(list); });
}

void CustomCursor::Start() {
  float h = static_cast<float>(pel::Screen::height());
  // A size of 16 becomes 32 on a 2160-pixel-high screen and 11 on a 720-pixel one (10.67 rounded).
  iCursorScaleX = pel::RoundToInt(static_cast<float>(iCursorScaleX) / 1080.0f * h);
  iCursorScaleY = pel::RoundToInt(static_cast<float>(iCursorScaleY) / 1080.0f * h);
}

void CustomCursor::OnDisable() {
  pel::UiDraw::OnDraw().Remove(guiToken_);
  guiToken_ = 0;
  // OnGUI no longer runs to set the visibility, so a hidden system cursor would stay hidden.
  pel::Cursor::SetVisible(true);
}

void CustomCursor::OnGUI(pel::UiDrawList& list) {
  int w = iCursorScaleX;
  int h = iCursorScaleY;
  if (pel::Input::GetMouseButton(pel::MouseButton::Left) || pel::Input::GetMouseButton(pel::MouseButton::Right)) {
    // Only the local copies are scaled, so holding a button does not shrink the cursor further
    // each frame. The result is cut to whole pixels: 16 at 0.9 gives 14.
    w = static_cast<int>(static_cast<float>(w) * fClickScale);
    h = static_cast<int>(static_cast<float>(h) * fClickScale);
  }
  pel::Cursor::SetVisible(!bHidecursor);
  if (!texCustomCursor) return;
  pel::Vector3 p = pel::Input::mousePosition();
  list.SetProjection(pel::UiDrawList::PixelProjection(static_cast<float>(pel::Screen::width()),
                                                      static_cast<float>(pel::Screen::height())));
  // A clip rectangle left by earlier drawing could cut the cursor off.
  list.ClearClipRect();
  pel::UiBrush brush;
  brush.texture = texCustomCursor;
  // y grows upward here, so the top-left corner at the pointer puts the rectangle below it.
  list.AddRect(pel::Rect(p.x, p.y - static_cast<float>(h), static_cast<float>(w), static_cast<float>(h)),
               pel::Color(1, 1, 1, 1), brush);
}

PEL_REGISTER_COMPONENT(CustomCursor) {
  PEL_FIELD(texCustomCursor);
  PEL_FIELD(iCursorScaleX);
  PEL_FIELD(iCursorScaleY);
  PEL_FIELD(fClickScale);
  PEL_FIELD(bHidecursor);
}
