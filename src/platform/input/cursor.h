// The system cursor's visibility; the window driver shows or hides the real cursor to match.
#pragma once
#include "platform/core/math.h"
#include "platform/render/texture_2d.h"

namespace pel {

class Cursor {
 public:
  static bool visible();
  /// The windowed driver reads visible() every frame and applies it (SDL_ShowCursor).
  static void SetVisible(bool value);
  /// Replaces the pointer image (none restores the system arrow); the hotspot is in pixels from
  /// the image's top-left corner. A software cursor is drawn by the driver rather than the system.
  static void SetImage(Texture2DPtr texture, Vector2 hotspot, bool software);
  static const Texture2DPtr& image();
  static Vector2 hotspot();
  static bool software();
};

}  // namespace pel
