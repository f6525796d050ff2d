// TerrainStopwatch: wall-clock time on the steady clock, for slicing generation into frame budgets.
#pragma once
#include <cstdint>

class TerrainStopwatch {
 public:
  /// Nanoseconds on a clock that never goes back.
  using TimeSource = int64_t (*)();
  static int64_t SteadyNanoseconds();
  /// The clock every generation stopwatch reads; tests put a stepping clock here.
  static inline TimeSource source = &SteadyNanoseconds;

  void Start();
  void Stop();
  void Reset();
  /// Zero, and counting from now.
  void Restart();
  bool isRunning() const { return running_; }
  double elapsedMilliseconds() const;

 private:
  int64_t startedAt_ = 0;
  int64_t banked_ = 0;
  bool running_ = false;
};
