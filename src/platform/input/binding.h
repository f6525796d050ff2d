// Bindings of named actions to keys, chords, mouse buttons and axes, the wheel and touch
// gestures, and their JSON form (content/input/bindings.json and the player's own file).
//
// File format:
//   { "version": 1,
//     "actions": [
//       { "name": "Camera Pan X", "type": "axis",
//         "bindings": [ { "key": "D" }, { "key": "A", "scale": -1 } ] },
//       { "name": "Undo", "type": "button", "bindings": [ { "key": "Ctrl+Z" } ] },
//       { "name": "Camera Drag Delta X", "type": "axis",
//         "bindings": [ { "mouse": "X", "unit": "screenHeights", "scale": 20 } ] } ] }
//   A binding names exactly one source:
//     "key": a key name (key_code.h), optionally after modifiers: "Ctrl+Z", "Shift+Alt+F1".
//     "mouseButton": "Left", "Right" or "Middle".
//     "mouse": "X" or "Y", the pointer's movement in this frame.
//     "wheel": "Y" or "X", the scroll of this frame in notches.
//     "touch": "Tap" (held from a lone finger's touch to its lift; a second finger cancels it),
//              "Drag" (held while exactly one finger touches), "DragX", "DragY" (that finger's
//              movement in this frame; 0 while touches emulate the mouse, whose movement the
//              finger already is), "Pinch" (change of the distance between the first two
//              fingers in this frame; 0 in the frame the second one lands).
//   "scale" (default 1) multiplies the value; "unit" is "pixels" (default) or "screenHeights"
//   (movement divided by the screen height, the same on every screen).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"

namespace pel {

enum class BindingSource : uint8_t { Key, MouseButton, MouseAxis, Wheel, Touch };
enum class PointerAxis : uint8_t { X, Y };
enum class TouchGesture : uint8_t { Tap, Drag, DragX, DragY, Pinch };
enum class BindingUnit : uint8_t { Pixels, ScreenHeights };

struct Binding {
  BindingSource source = BindingSource::Key;
  KeyCode key = KeyCode::None;
  uint8_t modifiers = 0;  ///< bit i set: Modifier(i) must be held
  MouseButton button = MouseButton::Left;
  PointerAxis axis = PointerAxis::X;
  TouchGesture gesture = TouchGesture::Tap;
  BindingUnit unit = BindingUnit::Pixels;
  float scale = 1;

  /// Keys, buttons, Tap and Drag are on or off; the rest carry amounts.
  bool IsDigital() const;
  bool operator==(const Binding&) const = default;

  static Binding OfKey(KeyCode key, float scale = 1, uint8_t modifiers = 0);
  static Binding OfMouseButton(MouseButton button);
  static Binding OfMouseAxis(PointerAxis axis, float scale = 1, BindingUnit unit = BindingUnit::Pixels);
  static Binding OfWheel(PointerAxis axis, float scale = 1);
  static Binding OfTouch(TouchGesture gesture, float scale = 1, BindingUnit unit = BindingUnit::Pixels);
};

inline constexpr uint8_t ModifierBit(Modifier m) { return uint8_t(1u << static_cast<int>(m)); }

enum class ActionType : uint8_t { Axis, Button };

struct ActionBindings {
  std::string name;
  ActionType type = ActionType::Button;
  std::vector<Binding> bindings;
  bool operator==(const ActionBindings&) const = default;
};

struct BindingSet {
  std::vector<ActionBindings> actions;
  const ActionBindings* Find(std::string_view name) const;
  ActionBindings* Find(std::string_view name);
};

/// What a file gave: every action it could read whole, and one message per fault.
struct BindingsFileRead {
  BindingSet set;
  /// Actions the file could not give whole (a bad binding, field or type), with the bindings
  /// it could read.
  std::vector<ActionBindings> partial;
  /// "FILE: JSON.PATH: what was expected" lines.
  std::vector<std::string> errors;
};

/// Reads a bindings file's text; `file` names it in the messages. Never fails outright: broken
/// parts are left out and reported. With `known`, actions it does not name, or name with another
/// type, are reported and left out too.
BindingsFileRead ReadBindings(std::string_view text, std::string_view file, const BindingSet* known = nullptr);
/// The text ReadBindings reads back to the same set.
std::string WriteBindings(const BindingSet& set);

/// "Ctrl+Z", "A"; the inverse of the "key" field.
std::string KeyChordName(KeyCode key, uint8_t modifiers);

}  // namespace pel
