// Screen state, written by the frame drivers.
#include "platform/render/screen.h"

#include "platform/core/engine.h"

namespace pel {
namespace {
struct ScreenState {
  int width = 1280, height = 720;
  float dpi = 96;
  bool fullScreen = false;
  std::vector<Resolution> modes;
  Resolution current{1280, 720, 60};
  std::function<void(int, int, bool, int)> request;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

PEL_RESET_HOOK(screen) { S() = ScreenState{}; }

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
const std::vector<Resolution>& Screen::resolutions() {
  if (S().modes.empty()) S().modes.push_back({S().width, S().height, S().current.refreshRate});
  return S().modes;
}
Resolution Screen::currentResolution() { return S().current; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetFullScreen(bool value) { SetResolution(S().width, S().height, value, 0); }
void Screen::SetResolution(int w, int h, bool fullScreen, int refreshRate) {
  if (w <= 0 || h <= 0) return;
  if (S().request) {
    S().request(w, h, fullScreen, refreshRate);
    return;
  }
  S().width = w;
  S().height = h;
  S().fullScreen = fullScreen;
}

namespace detail {
void ScreenBackend::SetSize(int w, int h) {
  S().width = w;
  S().height = h;
}
void ScreenBackend::SetDpi(float dpi) { S().dpi = dpi; }
void ScreenBackend::SetDisplay(std::vector<Resolution> modes, Resolution current) {
  S().modes = std::move(modes);
  S().current = current;
}
void ScreenBackend::SetFullScreenState(bool value) { S().fullScreen = value; }
void ScreenBackend::SetRequestHandler(std::function<void(int, int, bool, int)> fn) { S().request = std::move(fn); }
}  // namespace detail

}  // namespace pel
