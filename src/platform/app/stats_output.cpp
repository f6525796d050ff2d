// Printing the frame counters at the end of every frame.
#include "platform/app/stats_output.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace pel {

// Formats the frame counters as one line of text and, once enabled, prints it from an end-of-frame
// handler.
std::string FormatFrameStats(long frame, const FrameStats& s) {
  char line[256];
  std::snprintf(line, sizeof line,
                "[stats] frame %ld: draw calls %d, visible items %d, draw list %.3f ms, collision sync %.3f ms, "
                "ui %.3f ms, audio %.3f ms",
                frame, s.drawCalls, s.visibleItems, s.drawListMs, s.collisionSyncMs, s.uiMs, s.audioMs);
  return line;
}

void EnableStatsOutput(std::FILE* out) {
  static bool enabled = false;
  // Only the first call counts: a later one with another `out` changes nothing. The handler keeps
  // the pointer, so the stream must stay open while frames run.
  if (enabled) return;
  enabled = true;
  Engine::OnEndOfFrame().Add([out] {
    std::fprintf(out, "%s\n", FormatFrameStats(Time::frameCount, FrameStats::Current()).c_str());
    std::fflush(out);
  });
}

}  // namespace pel
