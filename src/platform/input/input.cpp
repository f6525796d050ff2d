// Device state, the queue of injected events and its per-frame commit.
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/core/engine.h"
#include "platform/render/screen.h"

namespace pel {
namespace {

// Turns injected device events into the state that is polled during a frame. InputInjector's event
// calls append to one queue, and Input::BeginFrame, run at the start of each engine frame, drains
// it through Apply into Devices, so an event shows in the getters only after the next commit. An
// event that would undo an edge of the same frame stops the drain and waits with everything behind
// it, which keeps short taps visible. The records of injected fingers change at call time instead,
// because mouse emulation is decided before the queue is applied.
enum class Kind : uint8_t {
  KeyDown, KeyUp, MouseMove, MouseMoveBy, MouseDown, MouseUp, Scroll,
  TouchBegin, TouchMove, TouchEnd, TouchCancel, Focus, ReleaseAll
};

// `v` is a position for MouseMove, TouchBegin and TouchMove, and an amount for MouseMoveBy and
// Scroll.
struct Pending {
  Kind kind;
  int code = 0;  ///< key, mouse button, finger id or focus flag
  Vector2 v{0, 0};
};

// The Held arrays last until a release; the Down and Up arrays, mouseDelta and scroll describe one
// frame and are cleared by BeginFrame.
struct Devices {
  std::array<bool, kKeyCount> keyHeld{}, keyDown{}, keyUp{};
  std::array<bool, kMouseButtonCount> mouseHeld{}, mouseDown{}, mouseUp{};
  Vector2 mouse{0, 0};
  Vector2 mouseDelta{0, 0};
  Vector2 scroll{0, 0};
  std::vector<Touch> touches;
  std::vector<int> touchesEndedThisFrame;  ///< finger ids whose end was applied this frame
  bool focus = true;
  bool focusChangedThisFrame = false;
  bool touchEmulatesMouse = true;
  std::deque<Pending> queue;
  /// Injection-side view of the emulating finger (the queue is not applied yet).
  int emulatingFinger = -1;
  std::vector<int> fingersDown;  ///< injection-side
};

Devices& D() {
  static Devices d;
  return d;
}

// Kept apart from Devices so that a device reset does not drop the listeners.
std::vector<void (*)()>& Listeners() {
  static std::vector<void (*)()> l;
  return l;
}

int KeyIndex(KeyCode k) { return static_cast<int>(k); }
// Index 0 counts as no key, whereas mouse buttons start at 0.
bool ValidKey(int k) { return k > 0 && k < kKeyCount; }
bool ValidButton(int b) { return b >= 0 && b < kMouseButtonCount; }

// Also finds touches that ended this frame, since they stay listed until the next BeginFrame. The
// pointer is invalid once `touches` changes size.
Touch* FindTouch(int id) {
  for (auto& t : D().touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool Ended(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Releases of everything held, queued in front of `at` so they keep the queue's order.
std::vector<Pending> ReleasesOfEverything() {
  Devices& d = D();
  std::vector<Pending> out;
  for (int k = 1; k < kKeyCount; ++k)
    if (d.keyHeld[k]) out.push_back({Kind::KeyUp, k, {}});
  for (int b = 0; b < kMouseButtonCount; ++b)
    if (d.mouseHeld[b]) out.push_back({Kind::MouseUp, b, {}});
  // Ended touches must be left out. They stay listed for the frame, so the result would never
  // become empty and BeginFrame would loop forever on a focus loss.
  for (auto& t : d.touches)
    if (!Ended(t)) out.push_back({Kind::TouchCancel, t.fingerId, {}});
  return out;
}

// Applies one event; false when it would undo an edge made this frame (it then waits).
bool Apply(const Pending& e) {
  Devices& d = D();
  switch (e.kind) {
    case Kind::KeyDown:
      // True means the event is used up, even if it changed nothing.
      if (!ValidKey(e.code) || d.keyHeld[e.code]) return true;  // key repeat
      if (d.keyUp[e.code]) return false;
      d.keyHeld[e.code] = d.keyDown[e.code] = true;
      return true;
    case Kind::KeyUp:
      if (!ValidKey(e.code) || !d.keyHeld[e.code]) return true;
      // The press must be visible for one frame, so its release waits for the next.
      if (d.keyDown[e.code]) return false;
      d.keyHeld[e.code] = false;
      d.keyUp[e.code] = true;
      return true;
    case Kind::MouseDown:
      if (!ValidButton(e.code) || d.mouseHeld[e.code]) return true;
      if (d.mouseUp[e.code]) return false;
      d.mouseHeld[e.code] = d.mouseDown[e.code] = true;
      return true;
    case Kind::MouseUp:
      if (!ValidButton(e.code) || !d.mouseHeld[e.code]) return true;
      if (d.mouseDown[e.code]) return false;
      d.mouseHeld[e.code] = false;
      d.mouseUp[e.code] = true;
      return true;
    case Kind::MouseMove:
      // Uses the old position, so it must precede the assignment. Moves from x 10 to 15 and then
      // 12 add +5 and -3, giving a delta of 2.
      d.mouseDelta += e.v - d.mouse;
      d.mouse = e.v;
      return true;
    case Kind::MouseMoveBy:
      d.mouseDelta += e.v;
      d.mouse += e.v;
      return true;
    case Kind::Scroll:
      d.scroll += e.v;
      return true;
    case Kind::TouchBegin: {
      // A finger id that ended this frame must wait until its old entry is erased; a begin for a
      // live finger is a duplicate and is dropped.
      if (Touch* t = FindTouch(e.code)) return Ended(*t) ? false : true;
      if (std::find(d.touchesEndedThisFrame.begin(), d.touchesEndedThisFrame.end(), e.code) !=
          d.touchesEndedThisFrame.end())
        return false;
      Touch t;
      t.fingerId = e.code;
      t.position = e.v;
      t.phase = TouchPhase::Began;
      d.touches.push_back(t);
      return true;
    }
    case Kind::TouchMove: {
      Touch* t = FindTouch(e.code);
      if (!t) return true;
      if (Ended(*t)) return false;
      t->deltaPosition += e.v - t->position;
      t->position = e.v;
      // Began outlasts moves of the same frame, so readers do not miss the start; the delta still
      // adds up.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    }
    case Kind::TouchEnd:
    case Kind::TouchCancel: {
      Touch* t = FindTouch(e.code);
      if (!t) return true;
      if (Ended(*t)) return true;
      // As with keys, a touch shows as Began for one frame before it may end.
      if (t->phase == TouchPhase::Began) return false;
      t->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      d.touchesEndedThisFrame.push_back(e.code);
      return true;
    }
    case Kind::Focus:
      if (d.focus == (e.code != 0)) return true;
      if (d.focusChangedThisFrame) return false;
      d.focus = e.code != 0;
      d.focusChangedThisFrame = true;
      return true;
    case Kind::ReleaseAll:
      return true;  // expanded before it is applied
  }
  return true;
}

void Enqueue(Kind kind, int code = 0, Vector2 v = {0, 0}) { D().queue.push_back({kind, code, v}); }

// The MouseUp lands behind the TouchEnd or TouchCancel its callers queued just before. Other
// fingers never pressed the emulated button, so they queue no release.
void ForgetInjectedFinger(int id) {
  Devices& d = D();
  std::erase(d.fingersDown, id);
  if (d.emulatingFinger == id) {
    d.emulatingFinger = -1;
    Enqueue(Kind::MouseUp, static_cast<int>(MouseButton::Left));
  }
}

void ResetDevices() {
  Devices& d = D();
  // Assigned in place, so the reference from D() stays valid. Pending events are dropped and touch
  // emulation is on again.
  d = Devices();
}

// Every frame starts by committing the queue.
[[maybe_unused]] const bool g_committedEachFrame = (Engine::OnBeginFrame().Add([] { Input::BeginFrame(); }), true);

}  // namespace

PEL_RESET_HOOK(input_devices) { ResetDevices(); }

void Input::BeginFrame() {
  Devices& d = D();
  d.keyDown.fill(false);
  d.keyUp.fill(false);
  d.mouseDown.fill(false);
  d.mouseUp.fill(false);
  d.mouseDelta = {0, 0};
  d.scroll = {0, 0};
  d.focusChangedThisFrame = false;
  d.touchesEndedThisFrame.clear();
  // Touches that ended last frame go before the drain, which frees their ids for a waiting
  // TouchBegin.
  std::erase_if(d.touches, Ended);
  for (auto& t : d.touches) {
    // Must happen before the drain: a touch still marked Began would hold back its waiting end
    // again.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }

  while (!d.queue.empty()) {
    // A copy, because the insert and pops below invalidate references into the queue.
    Pending e = d.queue.front();
    bool losingFocus = e.kind == Kind::Focus && e.code == 0 && d.focus;
    if (e.kind == Kind::ReleaseAll || losingFocus) {
      // With W held and the queue [focus lost, X], the queue becomes [W up, focus lost, X]. The
      // second visit to the focus event finds nothing held and applies it. ReleaseAll is removed
      // at expansion, as the releases are its whole effect.
      std::vector<Pending> releases = ReleasesOfEverything();
      if (!releases.empty()) {
        // Put the releases in front and apply them first; the event itself follows.
        if (e.kind == Kind::ReleaseAll) d.queue.pop_front();
        d.queue.insert(d.queue.begin(), releases.begin(), releases.end());
        continue;
      }
      if (e.kind == Kind::ReleaseAll) {
        d.queue.pop_front();
        continue;
      }
    }
    // Stops rather than skips, to keep the order. Press A, release A, press B in one frame gives A
    // down now, then A up and B down in the next.
    if (!Apply(e)) break;
    d.queue.pop_front();
  }

  // Runs after the commit, so listeners see the new state. A listener must not add another one
  // here, as the vector could reallocate during the loop.
  for (auto* l : Listeners()) l();
}

void Input::AddFrameListener(void (*listener)()) { Listeners().push_back(listener); }

// The range check comes first, so an invalid key code reads as false instead of indexing outside
// the array.
bool Input::GetKey(KeyCode key) { return ValidKey(KeyIndex(key)) && D().keyHeld[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(KeyIndex(key)) && D().keyDown[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(KeyIndex(key)) && D().keyUp[KeyIndex(key)]; }

bool Input::GetModifier(Modifier modifier) {
  switch (modifier) {
    case Modifier::Shift: return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift);
    case Modifier::Ctrl: return GetKey(KeyCode::LeftCtrl) || GetKey(KeyCode::RightCtrl);
    case Modifier::Alt: return GetKey(KeyCode::LeftAlt) || GetKey(KeyCode::RightAlt);
  }
  return false;
}

bool Input::anyKey() {
  const Devices& d = D();
  return std::find(d.keyHeld.begin(), d.keyHeld.end(), true) != d.keyHeld.end() ||
         std::find(d.mouseHeld.begin(), d.mouseHeld.end(), true) != d.mouseHeld.end();
}

Vector3 Input::mousePosition() { return Vector3(D().mouse, 0); }
Vector2 Input::mouseDelta() { return D().mouseDelta; }
bool Input::GetMouseButton(MouseButton b) {
  return ValidButton(static_cast<int>(b)) && D().mouseHeld[static_cast<int>(b)];
}
bool Input::GetMouseButtonDown(MouseButton b) {
  return ValidButton(static_cast<int>(b)) && D().mouseDown[static_cast<int>(b)];
}
bool Input::GetMouseButtonUp(MouseButton b) {
  return ValidButton(static_cast<int>(b)) && D().mouseUp[static_cast<int>(b)];
}
Vector2 Input::mouseScrollDelta() { return D().scroll; }

int Input::touchCount() { return static_cast<int>(D().touches.size()); }
// An index out of range gives a shared default Touch. A valid reference lasts at most until the
// next BeginFrame changes the list.
const Touch& Input::GetTouch(int index) {
  static const Touch none{};
  const auto& t = D().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : none;
}
const std::vector<Touch>& Input::touches() { return D().touches; }

bool Input::hasFocus() { return D().focus; }
int Input::screenWidth() { return Screen::width(); }
int Input::screenHeight() { return Screen::height(); }
bool Input::touchEmulatesMouse() { return D().touchEmulatesMouse; }

void InputInjector::PressKey(KeyCode key) { Enqueue(Kind::KeyDown, KeyIndex(key)); }
void InputInjector::ReleaseKey(KeyCode key) { Enqueue(Kind::KeyUp, KeyIndex(key)); }
void InputInjector::MoveMouse(Vector2 position) { Enqueue(Kind::MouseMove, 0, position); }
void InputInjector::MoveMouseBy(Vector2 delta) { Enqueue(Kind::MouseMoveBy, 0, delta); }
void InputInjector::PressMouse(MouseButton button) { Enqueue(Kind::MouseDown, static_cast<int>(button)); }
void InputInjector::ReleaseMouse(MouseButton button) { Enqueue(Kind::MouseUp, static_cast<int>(button)); }
void InputInjector::Scroll(Vector2 delta) { Enqueue(Kind::Scroll, 0, delta); }

void InputInjector::TouchBegin(int fingerId, Vector2 position) {
  Devices& d = D();
  if (std::find(d.fingersDown.begin(), d.fingersDown.end(), fingerId) != d.fingersDown.end()) return;
  d.fingersDown.push_back(fingerId);
  Enqueue(Kind::TouchBegin, fingerId, position);
  // Only a finger landing alone drives the mouse. If fingers 1 and 2 land and 1 lifts, the button
  // is released and 2 does not take over; finger 3 landing beside 2 does not either.
  if (d.touchEmulatesMouse && d.emulatingFinger < 0 && d.fingersDown.size() == 1) {
    d.emulatingFinger = fingerId;
    // The move is queued before the press, so the button goes down at the finger's position.
    Enqueue(Kind::MouseMove, 0, position);
    Enqueue(Kind::MouseDown, static_cast<int>(MouseButton::Left));
  }
}

void InputInjector::TouchMove(int fingerId, Vector2 position) {
  Enqueue(Kind::TouchMove, fingerId, position);
  if (D().emulatingFinger == fingerId) Enqueue(Kind::MouseMove, 0, position);
}

void InputInjector::TouchEnd(int fingerId) {
  Enqueue(Kind::TouchEnd, fingerId);
  ForgetInjectedFinger(fingerId);
}

void InputInjector::TouchCancel(int fingerId) {
  Enqueue(Kind::TouchCancel, fingerId);
  ForgetInjectedFinger(fingerId);
}

void InputInjector::SetFocus(bool focused) {
  Enqueue(Kind::Focus, focused ? 1 : 0);
  // The queued focus loss cancels the touches and releases the held button when BeginFrame reaches
  // it, so just the injection-side records are cleared here.
  if (!focused) {
    D().fingersDown.clear();
    D().emulatingFinger = -1;
  }
}

void InputInjector::SetScreenSize(int width, int height) {
  // Takes effect at once, not through the queue. Sizes are at least 1, so 0 x 720 becomes 1 x 720
  // and dividing by the height stays defined.
  detail::ScreenBackend::SetSize(std::max(1, width), std::max(1, height));
}

// Read when a finger lands, so a finger already driving the mouse goes on until it lifts.
void InputInjector::SetTouchEmulatesMouse(bool on) { D().touchEmulatesMouse = on; }

void InputInjector::ReleaseAll() {
  // What to release is worked out when BeginFrame reaches this entry, so presses queued earlier
  // are released too.
  Enqueue(Kind::ReleaseAll);
  D().fingersDown.clear();
  D().emulatingFinger = -1;
}

}  // namespace pel
