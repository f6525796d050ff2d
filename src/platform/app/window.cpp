// Windowed frame driver: an SDL2 window with an OpenGL ES 3.0 context (see WindowSession).
#include "platform/app/app.h"
#include "platform/app/window_session.h"
#include "platform/audio/audio_engine.h"

namespace pel {

int RunWindowed(const AppOptions& options) {
  WindowSession session;
  if (!session.Open(options, /*visible=*/true)) return -1;
  // Only a real window is heard; headless runs and screenshots keep the null device.
  AudioEngine::OpenDevice();
  int rc = session.Run(options, /*realTime=*/true);
  AudioEngine::CloseDevice();
  return rc;
}

int RunHeadlessScreenshot(const AppOptions& options) {
  WindowSession session;
  if (!session.Open(options, /*visible=*/false)) return -1;
  return session.Run(options, /*realTime=*/false);
}

}  // namespace pel
