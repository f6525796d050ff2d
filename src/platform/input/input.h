// Input devices: keys, mouse, scroll wheel, touches, focus and screen size, with per-frame edges,
// and the injector through which the window's event pump, tests and bots feed them.
//
// How a frame sees input
//   Devices never change in the middle of a frame. Every injected event (from the window's event
//   pump, a test or a bot) is queued; Input::BeginFrame, run by the engine first thing in every
//   Engine::Step, applies the queue in order and computes this frame's edges. So:
//   - GetKeyDown / GetMouseButtonDown are true in exactly one frame, the first one that sees the
//     press; GetKeyUp / GetMouseButtonUp likewise for the release.
//   - A press and its release that arrive between the same two frames are not lost: the press
//     shows (down and held) in one frame and the release in the next. The same goes for a touch
//     that begins and ends between two frames. (The queue stops at the first event that would undo
//     an edge already made this frame; the rest waits for the next frame, order kept.)
//   - Mouse movement (mouseDelta) and scrolling (mouseScrollDelta) are the sums of what arrived
//     for this frame, zero in a frame without such events.
//   - Losing focus releases every held key and mouse button and cancels every touch, so nothing
//     sticks while another window has the keyboard.
//   Injecting during a frame (a bot's Update) takes effect from the next frame.
//
// Coordinates
//   Pixels with the origin at the bottom-left corner of the screen and y up, like the camera's
//   screen points. FeedSdlEvent (sdl_input.h) turns SDL's top-left points into these pixels:
//   x = sdlX * pixelsPerPoint, y = screenHeight - 1 - sdlY * pixelsPerPoint.
//
// Touch
//   Touches keep their finger id for their whole life; touchCount()/GetTouch(i) list them in the
//   order they began. A touch is Began in its first frame, Moved in a frame in which it moved,
//   Stationary otherwise, and Ended or Canceled in its last frame (it is gone the frame after).
//   With touchEmulatesMouse (the default) the first finger down also moves the mouse pointer and
//   holds the left mouse button, so mouse bindings work on a touch screen; the event pump must
//   then drop SDL's own touch-made mouse events (SDL_TOUCH_MOUSEID).
//
// Reset: Engine::Reset empties every device, the queue and the listeners' state; focus is on and
//   the screen is 1280 x 720 (the headless default) until SetScreenSize says otherwise.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace pel {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       ///< pixels, bottom-left origin
  Vector2 deltaPosition{0, 0};  ///< movement in this frame
  TouchPhase phase = TouchPhase::Began;
};

/// Read side: what the devices are doing in the current frame.
class Input {
 public:
  static bool GetKey(KeyCode key);      ///< held in this frame
  static bool GetKeyDown(KeyCode key);  ///< pressed in this frame
  static bool GetKeyUp(KeyCode key);    ///< released in this frame
  static bool GetModifier(Modifier modifier);  ///< either key of the modifier held
  static bool anyKey();                        ///< any key or mouse button held

  /// Pointer position in pixels, bottom-left origin, z = 0.
  static Vector3 mousePosition();
  /// Pointer movement of this frame in pixels.
  static Vector2 mouseDelta();
  static bool GetMouseButton(MouseButton button);
  static bool GetMouseButtonDown(MouseButton button);
  static bool GetMouseButtonUp(MouseButton button);
  static bool GetMouseButton(int button) { return GetMouseButton(static_cast<MouseButton>(button)); }
  static bool GetMouseButtonDown(int button) { return GetMouseButtonDown(static_cast<MouseButton>(button)); }
  static bool GetMouseButtonUp(int button) { return GetMouseButtonUp(static_cast<MouseButton>(button)); }
  /// Scroll of this frame in wheel notches; y > 0 is away from the player.
  static Vector2 mouseScrollDelta();

  static int touchCount();
  /// Touch i of touchCount(), in the order the touches began.
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();

  /// False while the application window has no keyboard focus.
  static bool hasFocus();
  /// Size of the surface the pointer moves over, in pixels: the Screen's drawable size.
  static int screenWidth();
  static int screenHeight();

  static bool touchEmulatesMouse();

  /// Applies queued events and starts this frame's edges. The engine calls it at the start of
  /// every Engine::Step (Engine::OnBeginFrame); frame drivers need not call it themselves.
  static void BeginFrame();
  /// Called at the end of every BeginFrame, after the devices are up to date (the action
  /// mapping updates its buttons here, every frame, whoever reads them).
  static void AddFrameListener(void (*listener)());
};

/// Write side: feeds devices exactly as a player's hardware would (queued until the next frame).
class InputInjector {
 public:
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  /// Moves the pointer to a position in pixels (bottom-left origin).
  static void MoveMouse(Vector2 position);
  /// Moves the pointer by a relative amount.
  static void MoveMouseBy(Vector2 delta);
  static void PressMouse(MouseButton button);
  static void ReleaseMouse(MouseButton button);
  /// Wheel notches; y > 0 is away from the player.
  static void Scroll(Vector2 delta);
  static void Scroll(float dy) { Scroll(Vector2(0, dy)); }
  static void TouchBegin(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchEnd(int fingerId);
  static void TouchCancel(int fingerId);
  static void SetFocus(bool focused);
  /// Sets the Screen's drawable size at once (not queued); the same as the window driver's
  /// detail::ScreenBackend::SetSize.
  static void SetScreenSize(int width, int height);
  static void SetTouchEmulatesMouse(bool on);
  /// Releases every held key and button and ends every touch (queued like any event).
  static void ReleaseAll();
};

}  // namespace pel
