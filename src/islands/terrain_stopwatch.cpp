// TerrainStopwatch: steady-clock readings and the running stretch.
#include "islands/terrain_stopwatch.h"

#include <chrono>

#include "platform/core/engine.h"

// Keeps finished stretches in a bank and adds the running one on reading, so the time can be read
// without stopping the watch.
int64_t TerrainStopwatch::SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void TerrainStopwatch::Start() {
  // A second start would move the starting point and lose the time since the first.
  if (running_) return;
  startedAt_ = source();
  running_ = true;
}

void TerrainStopwatch::Stop() {
  if (!running_) return;
  banked_ += source() - startedAt_;
  running_ = false;
}

void TerrainStopwatch::Reset() {
  banked_ = 0;
  running_ = false;
}

void TerrainStopwatch::Restart() {
  banked_ = 0;
  startedAt_ = source();
  running_ = true;
}

double TerrainStopwatch::elapsedMilliseconds() const {
  int64_t ns = banked_;
  if (running_) ns += source() - startedAt_;
  // 1,500,000 nanoseconds read as 1.5.
  return static_cast<double>(ns) / 1e6;
}

PEL_RESET_HOOK(terrain_stopwatch) { TerrainStopwatch::source = &TerrainStopwatch::SteadyNanoseconds; }
