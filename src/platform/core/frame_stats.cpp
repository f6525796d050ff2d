// Storage of the per-frame engine counters.
#include "platform/core/frame_stats.h"

namespace pel {
FrameStats& FrameStats::Current() {
  static FrameStats s;
  return s;
}
}  // namespace pel
