// Storage of the per-frame engine counters.
#include "platform/core/frame_stats.h"

#include "platform/core/engine.h"

namespace pel {
namespace {
// Every frame starts from zero; what runs outside frames adds to the next one.
const int g_clearEachFrame = Engine::OnBeginFrame().Add([] { FrameStats::Current() = {}; });
}  // namespace

FrameStats& FrameStats::Current() {
  static FrameStats s;
  return s;
}
}  // namespace pel
