// Feeds SDL's events to the input devices (the windowed driver's event pump calls it).
#pragma once
#include <optional>

#include <SDL2/SDL_events.h>

#include "platform/input/key_code.h"

namespace pel {

/// Physical key position (scancode), so WASD stays under the left hand on every layout.
std::optional<KeyCode> KeyFromSdlScancode(SDL_Scancode scancode);

/// Hands one SDL event to InputInjector: keys, mouse motion, buttons and wheel, fingers, window
/// focus. `windowWidth`/`windowHeight` are the window's size in SDL's mouse coordinates
/// (points); positions are scaled to Input::screenWidth/Height pixels and flipped to a
/// bottom-left origin. Touch-made mouse events are dropped while touches emulate the mouse.
/// Returns true when the event was input.
bool FeedSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace pel
