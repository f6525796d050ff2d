// The system cursor's visibility; the window driver shows or hides the real cursor to match.
#pragma once

namespace pel {

class Cursor {
 public:
  static bool visible();
  /// The windowed driver reads visible() every frame and applies it (SDL_ShowCursor).
  static void SetVisible(bool value);
};

}  // namespace pel
