// The --stats output: one line per frame with the engine's frame counters.
#pragma once
#include <cstdio>
#include <string>

#include "platform/core/frame_stats.h"

namespace pel {

/// The line printed for one frame.
std::string FormatFrameStats(long frame, const FrameStats& s);
/// From now on, every frame prints its line to `out` once its deferred destructions are done.
void EnableStatsOutput(std::FILE* out);

}  // namespace pel
