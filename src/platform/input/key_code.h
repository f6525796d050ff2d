// Keyboard keys, mouse buttons and their names as bindings files spell them.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace pel {

enum class KeyCode : uint8_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Left, Right, Up, Down,
  Escape, Space, Return, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  Minus, Equals, Comma, Period, Slash,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

/// Either of the two keys of a modifier counts.
enum class Modifier : uint8_t { Shift, Ctrl, Alt };

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

/// "A", "7", "Escape", "LeftShift", "F5"...; "None" for KeyCode::None.
std::string_view KeyName(KeyCode key);
/// The inverse of KeyName (exact spelling); nothing for an unknown name or "None".
std::optional<KeyCode> KeyFromName(std::string_view name);
/// "Left", "Right", "Middle".
std::string_view MouseButtonName(MouseButton button);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);
/// "Shift", "Ctrl", "Alt".
std::string_view ModifierName(Modifier modifier);
std::optional<Modifier> ModifierFromName(std::string_view name);
/// The digit key for 0..9.
KeyCode DigitKey(int digit);

}  // namespace pel
