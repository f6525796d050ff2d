// Stopwatch: wall-clock time on the steady clock, for work sliced into frame budgets.
#pragma once
#include <cstdint>

namespace pel {

class Stopwatch {
 public:
  /// Nanoseconds on a clock that never goes back; the default is std::chrono::steady_clock.
  using TimeSource = int64_t (*)();
  static int64_t SteadyNanoseconds();

  /// A new stopwatch is stopped at zero.
  explicit Stopwatch(TimeSource source = &SteadyNanoseconds) : now_(source) {}

  /// Starts or resumes counting (no effect while running).
  void Start();
  /// Stops counting; the elapsed time stays.
  void Stop();
  /// Stops and sets the elapsed time to zero.
  void Reset();
  /// Zero, and counting from now.
  void Restart();
  bool isRunning() const { return running_; }
  /// Elapsed time, counting the running stretch up to now.
  double elapsedMilliseconds() const;
  /// Elapsed whole milliseconds (rounded down).
  int64_t elapsedWholeMilliseconds() const;

 private:
  int64_t ElapsedNanoseconds() const;
  TimeSource now_;
  int64_t startedAt_ = 0;  ///< clock reading when the running stretch began
  int64_t banked_ = 0;     ///< nanoseconds of the stretches before it
  bool running_ = false;
};

}  // namespace pel
