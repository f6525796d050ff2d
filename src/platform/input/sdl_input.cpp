// SDL events to injected input.
#include "platform/input/sdl_input.h"

#include <algorithm>

#include "platform/input/input.h"

namespace pel {
namespace {

// Scales window points to screen pixels, then flips y, which SDL counts down from the top. For an
// 800x600 window over a 1600x1200 screen both scales are 2, so (400, 0) gives (800, 1199) and y =
// 599 gives 1199 - 1198 = 1. A window size of zero or less uses scale 1 instead of dividing by
// zero. Only y is held at 0 from below; x may lie outside the screen.
Vector2 PointToPixels(float x, float y, int windowWidth, int windowHeight) {
  float sx = windowWidth > 0 ? float(Input::screenWidth()) / float(windowWidth) : 1.0f;
  float sy = windowHeight > 0 ? float(Input::screenHeight()) / float(windowHeight) : 1.0f;
  return {x * sx, std::max(0.0f, float(Input::screenHeight() - 1) - y * sy)};
}

// SDL reports fingers as fractions of the window from the top left, so no window size is needed.
// With a height of 1200, ny = 0 gives 1199, while ny = 1 would give -1 and is raised to 0.
Vector2 FingerToPixels(float nx, float ny) {
  return {nx * float(Input::screenWidth()), std::max(0.0f, (1.0f - ny) * float(Input::screenHeight()) - 1.0f)};
}

std::optional<MouseButton> SdlButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

// Masking to the low 31 bits turns SDL's 64-bit id into a non-negative int, and the same finger
// gets the same value on down, motion and up.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

// SDL tags the mouse events it makes from touches with this id. While Input derives a mouse from
// touches itself, letting them through would report one tap twice.
bool FromTouch(Uint32 which) { return which == SDL_TOUCH_MOUSEID && Input::touchEmulatesMouse(); }

}  // namespace

std::optional<KeyCode> KeyFromSdlScancode(SDL_Scancode sc) {
  // Letters and F-keys map by offset, so these runs in KeyCode must stay unbroken and in SDL's
  // order.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(int(KeyCode::A) + (sc - SDL_SCANCODE_A));
  // SDL places 0 after 9, so the range covers 1 to 9 and 0 has its own case below. SDL_SCANCODE_3
  // gives DigitKey(1 + 2).
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return DigitKey(1 + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(int(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return KeyCode::Digit0;
    case SDL_SCANCODE_LEFT: return KeyCode::Left;
    case SDL_SCANCODE_RIGHT: return KeyCode::Right;
    case SDL_SCANCODE_UP: return KeyCode::Up;
    case SDL_SCANCODE_DOWN: return KeyCode::Down;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightCtrl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
  }
}

bool FeedSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated downs; swallowing them leaves one press per hold.
      if (e.key.repeat) return true;
      auto key = KeyFromSdlScancode(e.key.keysym.scancode);
      // An unmapped key still counts as input, so the result is true although nothing is injected.
      if (!key) return true;
      if (e.type == SDL_KEYDOWN) InputInjector::PressKey(*key);
      else InputInjector::ReleaseKey(*key);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (!FromTouch(e.motion.which))
        InputInjector::MoveMouse(PointToPixels(float(e.motion.x), float(e.motion.y), windowWidth, windowHeight));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (FromTouch(e.button.which)) return true;
      auto b = SdlButton(e.button.button);
      if (!b) return true;
      // The pointer moves first so the press or release happens at the event's own position, even
      // if no motion event led there.
      InputInjector::MoveMouse(PointToPixels(float(e.button.x), float(e.button.y), windowWidth, windowHeight));
      if (e.type == SDL_MOUSEBUTTONDOWN) InputInjector::PressMouse(*b);
      else InputInjector::ReleaseMouse(*b);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (FromTouch(e.wheel.which)) return true;
      // SDL reports reversed values in flipped mode; the sign change undoes that, so -1.5 becomes
      // 1.5.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputInjector::Scroll(Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip);
      return true;
    }
    case SDL_FINGERDOWN:
      InputInjector::TouchBegin(FingerId(e.tfinger.fingerId), FingerToPixels(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      InputInjector::TouchMove(FingerId(e.tfinger.fingerId), FingerToPixels(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      // The lift carries its own position, which must be delivered before the touch ends.
      InputInjector::TouchMove(FingerId(e.tfinger.fingerId), FingerToPixels(e.tfinger.x, e.tfinger.y));
      InputInjector::TouchEnd(FingerId(e.tfinger.fingerId));
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InputInjector::SetFocus(true);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputInjector::SetFocus(false);
      else return false;
      return true;
    default:
      return false;
  }
}

}  // namespace pel
