// OpenOffscreenWindow: a hidden GLES window on SDL's offscreen driver for picture tests, with
// anti-aliasing off so edges come out the same from frame to frame.
#pragma once
#include <cstdlib>
#include <memory>

#include "platform/app/window_session.h"
#include "platform/render/quality_settings.h"

namespace pel::test {

/// Null when there is no OpenGL ES 3.0 context (the caller skips).
inline std::unique_ptr<WindowSession> OpenOffscreenWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto session = std::make_unique<WindowSession>();
  AppOptions o;
  o.width = width;
  o.height = height;
  if (!session->Open(o, /*visible=*/false)) return nullptr;
  QualitySettings::antiAliasing = 0;
  return session;
}

}  // namespace pel::test
