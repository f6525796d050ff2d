// Screen state, written by the frame drivers.
#include "platform/render/screen.h"

#include <algorithm>
#include <tuple>

#include "platform/core/engine.h"

namespace pel {
namespace {
// Holds the screen state in one object that the static Screen calls read and the frame driver
// writes through ScreenBackend. Size changes take one of two paths: with a request handler
// installed they are only passed on, and the stored values wait for the driver to report back;
// without one they are stored at once. The mode list comes from the display, or from a built-in
// table when the display gave none.
struct ScreenState {
  int width = 1280, height = 720;
  float dpi = 96;
  bool fullScreen = false;
  std::vector<Resolution> modes;     ///< as the display reports them
  std::vector<Resolution> fallback;  ///< listed when it reports none
  int fallbackW = 0, fallbackH = 0;  ///< the size the fallback list includes
  Resolution current{1280, 720, 60};
  std::function<void(int, int, bool, int)> request;
};
// Built on first use, so it is ready even when another file's static initialiser asks for it.
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

// Replacing the whole object also drops the request handler and the display's modes, so a driver
// has to install them again after a reset.
PEL_RESET_HOOK(screen) { S() = ScreenState{}; }

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
const std::vector<Resolution>& Screen::resolutions() {
  if (!S().modes.empty()) return S().modes;
  // Rebuilt only when the size changes, so references handed out stay valid meanwhile.
  if (S().fallback.empty() || S().fallbackW != S().width || S().fallbackH != S().height) {
    S().fallback = detail::ScreenBackend::FallbackModes(S().width, S().height);
    S().fallbackW = S().width;
    S().fallbackH = S().height;
  }
  return S().fallback;
}
Resolution Screen::currentResolution() { return S().current; }
bool Screen::fullScreen() { return S().fullScreen; }
// Keeps the stored size and passes 0 as the refresh rate, just as SetResolution does by default.
void Screen::SetFullScreen(bool value) { SetResolution(S().width, S().height, value, 0); }
void Screen::SetResolution(int w, int h, bool fullScreen, int refreshRate) {
  if (w <= 0 || h <= 0) return;
  // The handler's result is not read here; width() and the others keep their old values until
  // SetSize and SetFullScreenState are called.
  if (S().request) {
    S().request(w, h, fullScreen, refreshRate);
    return;
  }
  S().width = w;
  S().height = h;
  S().fullScreen = fullScreen;
}

namespace detail {
std::vector<Resolution> ScreenBackend::FallbackModes(int width, int height) {
  // Common desktop and phone-landscape sizes at 60 Hz, so a settings menu always has choices.
  std::vector<Resolution> modes = {{800, 600, 60},   {1024, 768, 60},  {1280, 720, 60},  {1280, 800, 60},
                                   {1366, 768, 60},  {1440, 900, 60},  {1600, 900, 60},  {1680, 1050, 60},
                                   {1920, 1080, 60}, {1920, 1200, 60}, {2560, 1440, 60}, {3840, 2160, 60}};
  // Uses 60 Hz like the table, so a listed size compares equal and is not added twice: 1280 x 720
  // adds nothing, while 1000 x 700 is added and sorts between 800 x 600 and 1024 x 768.
  Resolution own{width, height, 60};
  if (width > 0 && height > 0 && std::find(modes.begin(), modes.end(), own) == modes.end()) modes.push_back(own);
  std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
    return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
  });
  return modes;
}
void ScreenBackend::SetSize(int w, int h) {
  S().width = w;
  S().height = h;
}
void ScreenBackend::SetDpi(float dpi) { S().dpi = dpi; }
// Leaves the drawable size alone; an empty list makes resolutions() use the fallback.
void ScreenBackend::SetDisplay(std::vector<Resolution> modes, Resolution current) {
  S().modes = std::move(modes);
  S().current = current;
}
void ScreenBackend::SetFullScreenState(bool value) { S().fullScreen = value; }
void ScreenBackend::SetRequestHandler(std::function<void(int, int, bool, int)> fn) { S().request = std::move(fn); }
}  // namespace detail

}  // namespace pel
