// Names of keys, mouse buttons and modifiers.
#include "platform/input/key_code.h"

#include <array>

namespace pel {
namespace {
// Converts keys, mouse buttons and modifiers to names and back through tables indexed by
// enumerator value, so a table's order must match its enumeration. Lookups from a name are exact
// and case-sensitive, and give nullopt when no entry matches.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down",
    "Escape", "Space", "Return", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown",
    "Minus", "Equals", "Comma", "Period", "Slash",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// A missing name would leave the last entry empty and fail here; two swapped names in the middle
// would not be noticed.
static_assert(kKeyNames.back() == "F12", "key names must follow the enumeration");

constexpr std::array<std::string_view, kMouseButtonCount> kMouseNames = {"Left", "Right", "Middle"};
constexpr std::array<std::string_view, 3> kModifierNames = {"Shift", "Ctrl", "Alt"};
}  // namespace

std::string_view KeyName(KeyCode key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kKeyNames[i] : "None";
}

// Starts at 1, so the name "None" yields nullopt rather than a key.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (int i = 1; i < kKeyCount; ++i)
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

// Unlike KeyName this does no range check; the caller must pass a real button.
std::string_view MouseButtonName(MouseButton button) { return kMouseNames[static_cast<int>(button)]; }

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
  for (int i = 0; i < kMouseButtonCount; ++i)
    if (kMouseNames[i] == name) return static_cast<MouseButton>(i);
  return std::nullopt;
}

std::string_view ModifierName(Modifier modifier) { return kModifierNames[static_cast<int>(modifier)]; }

std::optional<Modifier> ModifierFromName(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (kModifierNames[i] == name) return static_cast<Modifier>(i);
  return std::nullopt;
}

KeyCode DigitKey(int digit) {
  // Wraps any integer to 0-9: 12 gives 2, and -1 gives 9, since the remainder of a negative number
  // is negative until 10 is added.
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (digit % 10 + 10) % 10);
}

}  // namespace pel
