// Wall clock since start.
#include "platform/core/time.h"

#include <chrono>

namespace pel {
double Time::realtimeSinceStartup() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace pel
