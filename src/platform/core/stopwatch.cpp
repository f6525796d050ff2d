// Stopwatch on the steady clock.
#include "platform/core/stopwatch.h"

#include <chrono>

namespace pel {

// Measures time as banked nanoseconds plus the stretch now running. Start takes a clock reading,
// Stop folds the stretch into the bank, and a later Start counts on from there.
int64_t Stopwatch::SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Stopwatch::Start() {
  if (running_) return;
  startedAt_ = now_();
  running_ = true;
}

void Stopwatch::Stop() {
  if (!running_) return;
  // Must be read while running_ is still true, or the current stretch would be lost.
  banked_ = ElapsedNanoseconds();
  running_ = false;
}

void Stopwatch::Reset() {
  running_ = false;
  banked_ = 0;
}

void Stopwatch::Restart() {
  banked_ = 0;
  startedAt_ = now_();
  running_ = true;
}

int64_t Stopwatch::ElapsedNanoseconds() const {
  if (!running_) return banked_;
  int64_t run = now_() - startedAt_;
  // A source that steps back adds nothing instead of lowering the total.
  return banked_ + (run > 0 ? run : 0);
}

double Stopwatch::elapsedMilliseconds() const { return static_cast<double>(ElapsedNanoseconds()) / 1e6; }
int64_t Stopwatch::elapsedWholeMilliseconds() const { return ElapsedNanoseconds() / 1000000; }

}  // namespace pel
