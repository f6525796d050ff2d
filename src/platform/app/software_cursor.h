// SoftwareCursor: the pointer image of Cursor::SetImage(..., software = true), drawn by the windowed driver.
#pragma once
#include "platform/core/math.h"
#include "platform/render/rect.h"
#include "platform/render/ui_draw.h"

namespace pel {

struct SoftwareCursor {
  /// Whether a software cursor is set (and the system cursor must be hidden for it).
  static bool Active();
  /// Pixel rectangle (origin bottom left) of the image with its hotspot on `pointer`, on a screen
  /// `screenHeight` pixels high (the image grows with screens taller than 1080 pixels).
  static Rect Placement(Vector2 pointer, int screenHeight);
  /// Adds the image at the pointer to `list`; call after everything else so it lies above the UI.
  static void Draw(UiDrawList& list, int screenWidth, int screenHeight);
};

}  // namespace pel
