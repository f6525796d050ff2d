// UIPointerInput: injected pointer state with per-frame edges.
#include "platform/ui/ui_pointer_input.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace pel {
namespace {
// Holds the one pointer state that injection writes and readers fetch through frame(). Held
// buttons and live touches carry over between frames, while press and release edges are wiped by
// EndOfFrame, which the first call to frame() subscribes.
UIPointerFrame& F() {
  static UIPointerFrame f;
  return f;
}
void EndOfFrame() {
  UIPointerFrame& f = F();
  for (int i = 0; i < 3; ++i) f.pressed[i] = f.released[i] = false;
  // Finished touches must go before the loop below, which would turn them Stationary and keep them
  // alive.
  std::erase_if(f.touches, [](const UITouch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : f.touches) {
    t.phase = TouchPhase::Stationary;
    t.began = false;
  }
}
void EnsureHooked() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  Engine::OnEndOfFrame().Add(&EndOfFrame);
}
}  // namespace

PEL_RESET_HOOK(ui_pointer_input) { F() = UIPointerFrame{}; }

UIPointerFrame& UIPointerInput::frame() {
  EnsureHooked();
  return F();
}

void UIPointerInput::MoveMouse(Vector2 p) { frame().mousePosition = p; }

void UIPointerInput::PressMouse(PointerButton b) {
  int i = static_cast<int>(b);
  UIPointerFrame& f = frame();
  // Pressing a button already held makes no second edge. A press and release within one frame
  // leave both edges set and held false.
  if (!f.held[i]) f.pressed[i] = true;
  f.held[i] = true;
}

void UIPointerInput::ReleaseMouse(PointerButton b) {
  int i = static_cast<int>(b);
  UIPointerFrame& f = frame();
  if (f.held[i]) f.released[i] = true;
  f.held[i] = false;
}

void UIPointerInput::Touch(int id, Vector2 p, TouchPhase phase) {
  UIPointerFrame& f = frame();
  for (auto& t : f.touches)
    if (t.id == id) {
      t.position = p;
      t.phase = phase;
      // Began is only ever raised here, so a touch that begins and ends in one frame shows phase
      // Ended with began still true.
      if (phase == TouchPhase::Began) t.began = true;
      return;
    }
  f.touches.push_back({id, p, phase, phase == TouchPhase::Began});
}

}  // namespace pel
