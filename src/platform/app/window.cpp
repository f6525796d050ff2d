// Windowed frame driver: an SDL2 window with an OpenGL ES 3.0 context (see WindowSession).
#include "platform/app/app.h"
#include "platform/app/window_session.h"

namespace pel {

int RunWindowed(const AppOptions& options) {
  WindowSession session;
  if (!session.Open(options, /*visible=*/true)) return -1;
  return session.Run(options, /*realTime=*/true);
}

int RunHeadlessScreenshot(const AppOptions& options) {
  WindowSession session;
  if (!session.Open(options, /*visible=*/false)) return -1;
  return session.Run(options, /*realTime=*/false);
}

}  // namespace pel
