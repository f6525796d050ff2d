// UIPointerInput: the pointer state the event system reads each frame; drivers and tests fill it.
#pragma once
#include <vector>

#include "platform/core/math.h"

namespace pel {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct UITouch {
  int id = 0;
  Vector2 position{0, 0};  ///< screen pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
  bool began = false;  ///< began this frame (kept when it also ends in the same frame)
};

struct UIPointerFrame {
  bool mousePresent = true;
  Vector2 mousePosition{-1e6f, -1e6f};  ///< screen pixels, origin bottom-left
  bool held[3] = {false, false, false};
  bool pressed[3] = {false, false, false};   ///< went down this frame
  bool released[3] = {false, false, false};  ///< went up this frame
  std::vector<UITouch> touches;
};

class UIPointerInput {
 public:
  /// This frame's pointer state (writable: the window driver or the input layer fills it).
  static UIPointerFrame& frame();

  // Injection as a player would act; edges last until the end of the frame.
  static void MoveMouse(Vector2 position);
  static void PressMouse(PointerButton button);
  static void ReleaseMouse(PointerButton button);
  /// Begins, moves or ends a touch; Ended touches vanish after the frame, Began ones become Stationary.
  static void Touch(int id, Vector2 position, TouchPhase phase);
};

}  // namespace pel
