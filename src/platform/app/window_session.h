// WindowSession: one SDL window with its GLES3 context and renderer, driving Engine::Step.
#pragma once
#include <memory>

#include "platform/app/app.h"

struct SDL_Window;

namespace pel {

class Renderer;

class WindowSession {
 public:
  WindowSession();
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  /// Opens the window (hidden when !visible, for screenshots of headless runs); false when SDL has
  /// no display for it (a visible window on SDL's offscreen driver counts as none) or no GLES 3.0.
  bool Open(const AppOptions& options, bool visible);
  /// Runs the start-up and the frames; returns the exit code. realTime: frames advance time by
  /// the measured frame length, else by the fixed headless step.
  int Run(const AppOptions& options, bool realTime);

  /// Draws the scene, the UI and the software cursor into the window (not presented).
  void RenderFrame();
  /// For benchmarks that drive frames themselves.
  Renderer& renderer() { return *renderer_; }
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }

 private:
  void UpdateSizes();
  void ApplySwapInterval();
  void PublishDisplayModes();
  void HandleScreenRequest(int w, int h, bool fullScreen, int refreshRate);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool sdlStarted_ = false;
  int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
  int swapInterval_ = -1;
};

}  // namespace pel
