// Screen: the drawable size in pixels, the display's resolutions and full-screen mode.
#pragma once
#include <functional>
#include <vector>

namespace pel {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;  ///< Hz
  bool operator==(const Resolution&) const = default;
};

class Screen {
 public:
  /// Drawable size in pixels (headless: 1280 x 720 or --size).
  static int width();
  static int height();
  static float dpi();
  /// Full-screen modes of the display, smallest first. Without a display (headless, or a driver
  /// that reports none) a list of common sizes at 60 Hz, with the current size among them.
  static const std::vector<Resolution>& resolutions();
  /// The display's current desktop mode.
  static Resolution currentResolution();
  static bool fullScreen();
  static void SetFullScreen(bool value);
  /// Asks the window for this size and mode; headless runs just take the size.
  static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
};

namespace detail {
/// What the frame driver tells the screen, and how it hears of requests.
struct ScreenBackend {
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetDisplay(std::vector<Resolution> modes, Resolution current);
  /// What resolutions() lists when the display reported no modes.
  static std::vector<Resolution> FallbackModes(int width, int height);
  static void SetFullScreenState(bool value);
  /// Called on SetResolution/SetFullScreen; the window driver installs it.
  static void SetRequestHandler(std::function<void(int w, int h, bool fullScreen, int refreshRate)> fn);
};
}  // namespace detail

}  // namespace pel
