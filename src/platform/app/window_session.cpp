// The SDL window, its context and the frame loop around Engine::Step.
#include "platform/app/window_session.h"

#include <SDL2/SDL.h>
#ifdef PELVORIN_SANITIZE
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/app/app.h"
#include "platform/app/software_cursor.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/detail/gl.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/glyph_prewarm.h"

namespace pel {
namespace {
constexpr int kMinWidth = 800, kMinHeight = 480;
/// Without --frames a screenshot is taken after this many frames.
constexpr long kDefaultScreenshotFrames = 60;
constexpr double kGlyphBudgetMs = 2.5;  // glyph building per frame
}  // namespace

#ifdef PELVORIN_SANITIZE
// Sanitizer builds keep the GL driver mapped. It is loaded and unloaded with every context; once
// unmapped, the leak checker neither sees the driver's own pointers to its caches (and reports
// them) nor can name its frames for scripts/lsan.supp. Libraries that are not there are skipped.
static void KeepGlDriverLoaded() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX.so.0", "libGLX_mesa.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
}
#endif

WindowSession::WindowSession() = default;

WindowSession::~WindowSession() {
  detail::ScreenBackend::SetRequestHandler(nullptr);
  renderer_.reset();  // GL objects go while the context is still current
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowSession::Open(const AppOptions& options, bool visible) {
#ifdef PELVORIN_SANITIZE
  KeepGlDriverLoaded();
#endif
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Without a Wayland session, skip SDL's Wayland probe (it only prints a complaint).
  if (!std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Info(std::string("[app] no display: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (visible && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    Log::Info("[app] no display to open a window on");
    return false;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The scene is drawn into a multisampled target of its own; the window needs neither depth nor samples.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  window_ = SDL_CreateWindow("Pelvorin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    Log::Info(std::string("[app] cannot open a window: ") + SDL_GetError());
    return false;
  }
  if (visible) SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Info(std::string("[app] no OpenGL ES 3.0 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    Log::Info(std::string("[app] the context is not OpenGL ES 3: ") + (version ? version : "?"));
    return false;
  }
  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init()) return false;

  PublishDisplayModes();
  detail::ScreenBackend::SetRequestHandler(
      [this](int w, int h, bool fs, int hz) { HandleScreenRequest(w, h, fs, hz); });
  UpdateSizes();
  return true;
}

void WindowSession::PublishDisplayModes() {
  int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  SDL_DisplayMode desk;
  const bool haveDesk = SDL_GetDesktopDisplayMode(display, &desk) == 0;
  // Some displays (virtual ones, some compositors) leave the rate unspecified (0); such a mode is
  // still usable, so it is listed at the desktop's rate, else 60 Hz, instead of being dropped.
  auto rate = [&](int hz) { return hz > 0 ? hz : (haveDesk && desk.refresh_rate > 0 ? desk.refresh_rate : 60); };
  std::vector<Resolution> modes;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) == 0) {
      Resolution r{m.w, m.h, rate(m.refresh_rate)};
      if (std::find(modes.begin(), modes.end(), r) == modes.end()) modes.push_back(r);
    }
  }
  std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
    return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
  });
  Resolution current{Screen::width(), Screen::height(), 60};
  if (haveDesk) current = {desk.w, desk.h, rate(desk.refresh_rate)};
  float ddpi = 0;
  if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) detail::ScreenBackend::SetDpi(ddpi);
  detail::ScreenBackend::SetDisplay(std::move(modes), current);
}

void WindowSession::HandleScreenRequest(int w, int h, bool fullScreen, int refreshRate) {
  if (!window_) return;
  if (fullScreen) {
    SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, w, h, refreshRate, nullptr}, got;
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)
      Log::Warning(std::string("[app] cannot go full screen: ") + SDL_GetError());
  } else {
    if (SDL_SetWindowFullscreen(window_, 0) != 0)
      Log::Warning(std::string("[app] cannot leave full screen: ") + SDL_GetError());
    SDL_SetWindowSize(window_, std::max(w, kMinWidth), std::max(h, kMinHeight));
  }
  // What the window did, not what was asked.
  detail::ScreenBackend::SetFullScreenState((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
  UpdateSizes();
}

void WindowSession::UpdateSizes() {
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  if (drawableW_ <= 0 || drawableH_ <= 0) {
    drawableW_ = windowW_;
    drawableH_ = windowH_;
  }
  detail::ScreenBackend::SetSize(drawableW_, drawableH_);
  InputInjector::SetScreenSize(drawableW_, drawableH_);
}

void WindowSession::ApplySwapInterval() {
  int want = QualitySettings::vSyncCount > 0 ? 1 : 0;
  if (want == swapInterval_) return;
  swapInterval_ = want;
  if (SDL_GL_SetSwapInterval(want) != 0 && want) Log::Info("[app] vertical sync is not available");
}

void WindowSession::RenderFrame() {
  // A software cursor replaces the system one; it is added last so it lies above the UI.
  const bool software = SoftwareCursor::Active();
  SDL_ShowCursor(Cursor::visible() && !software ? SDL_ENABLE : SDL_DISABLE);
  int cursorToken = 0;
  if (software)
    cursorToken = UiDraw::OnDraw().Add([this](UiDrawList& list) { SoftwareCursor::Draw(list, drawableW_, drawableH_); });
  renderer_->Render(drawableW_, drawableH_);
  if (cursorToken) UiDraw::OnDraw().Remove(cursorToken);
}

int WindowSession::Run(const AppOptions& options, bool realTime) {
  if (!RunStartup(options)) return 1;
  // Glyphs a new screen still lacks are built a few per frame rather than in one long frame;
  // screenshots wait for none.
  if (options.screenshot.empty()) GlyphPrewarm::SetFrameBudget(kGlyphBudgetMs);
  std::optional<long> frames = options.frames;
  if (!options.screenshot.empty() && !frames) frames = kDefaultScreenshotFrames;

  long frame = 0;
  bool screenshotOk = options.screenshot.empty();
  int token = Engine::OnRender().Add([&] {
    RenderFrame();
    if (!options.screenshot.empty() && frames && frame + 1 == *frames) {
      std::vector<uint8_t> px = renderer_->ReadPixels(drawableW_, drawableH_);
      screenshotOk = WritePng(options.screenshot, drawableW_, drawableH_, px);
      if (screenshotOk)
        Log::Info("[app] screenshot written to " + options.screenshot);
      else
        Log::Error("[app] cannot write the screenshot " + options.screenshot);
    }
    SDL_GL_SwapWindow(window_);
  });

  bool running = true;
  Uint64 last = SDL_GetPerformanceCounter();
  double tick = static_cast<double>(SDL_GetPerformanceFrequency());
  while (running && (!frames || frame < *frames)) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) running = false;
      if (ev.type == SDL_WINDOWEVENT &&
          (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED ||
           ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
        UpdateSizes();
      FeedSdlEvent(ev, windowW_, windowH_);
    }
    if (!running) break;
    // Screenshots do not wait for the display.
    if (options.screenshot.empty()) ApplySwapInterval();
    else if (swapInterval_ != 0) SDL_GL_SetSwapInterval(swapInterval_ = 0);

    Uint64 now = SDL_GetPerformanceCounter();
    if (realTime && frame > 0) Engine::SetNextFrameRealDelta(static_cast<float>((now - last) / tick));
    last = now;
    Engine::Step();
    ++frame;
    if (QuitRequested()) running = false;
  }
  Engine::OnRender().Remove(token);
  return screenshotOk ? 0 : 1;
}

}  // namespace pel
