// Stopwatch over a hand-driven clock: stretches add up, stop freezes, reset and restart zero it.
#include <gtest/gtest.h>

#include "platform/core/stopwatch.h"

namespace pel {
namespace {

// Feeds Stopwatch a clock that moves only when the test changes g_now, so elapsed times can be
// compared exactly. The clock counts nanoseconds, and kMs is one millisecond in that unit. Since
// g_now is shared by every user of FakeClock, a test sets it before it builds its stopwatch.
int64_t g_now = 0;
int64_t FakeClock() { return g_now; }
constexpr int64_t kMs = 1000000;

TEST(StopwatchTest, CountsOnlyWhileRunning) {
  g_now = 5000 * kMs;
  Stopwatch w(&FakeClock);
  EXPECT_FALSE(w.isRunning());
  g_now += 7 * kMs;
  EXPECT_EQ(w.elapsedMilliseconds(), 0.0) << "a new stopwatch is stopped";
  w.Start();
  // 3,250,000 ns, which reads as 3.25 ms or 3 whole ones.
  g_now += 3 * kMs + 250000;
  EXPECT_TRUE(w.isRunning());
  EXPECT_DOUBLE_EQ(w.elapsedMilliseconds(), 3.25);
  EXPECT_EQ(w.elapsedWholeMilliseconds(), 3);
  // If this began a new stretch, the next reading would be 1 rather than 4.25.
  w.Start();  // no effect while running
  g_now += 1 * kMs;
  EXPECT_DOUBLE_EQ(w.elapsedMilliseconds(), 4.25);
  w.Stop();
  g_now += 100 * kMs;
  EXPECT_DOUBLE_EQ(w.elapsedMilliseconds(), 4.25) << "stopped: frozen";
  w.Start();
  g_now += 2 * kMs;
  EXPECT_DOUBLE_EQ(w.elapsedMilliseconds(), 6.25) << "resumed: stretches add up";
  w.Restart();
  EXPECT_TRUE(w.isRunning());
  EXPECT_EQ(w.elapsedMilliseconds(), 0.0);
  g_now += 1999999;
  EXPECT_EQ(w.elapsedWholeMilliseconds(), 1) << "whole milliseconds round down";
  w.Reset();
  EXPECT_FALSE(w.isRunning());
  g_now += 9 * kMs;
  EXPECT_EQ(w.elapsedMilliseconds(), 0.0);
}

TEST(StopwatchTest, TheDefaultClockNeverGoesBack) {
  Stopwatch w;
  w.Start();
  double last = 0;
  for (int i = 0; i < 1000; ++i) {
    double now = w.elapsedMilliseconds();
    // Equal readings are allowed, since two calls may fall on the same clock tick.
    ASSERT_GE(now, last);
    last = now;
  }
  w.Stop();
  EXPECT_EQ(w.elapsedMilliseconds(), w.elapsedMilliseconds());
}

}  // namespace
}  // namespace pel
