// Frame time. The engine writes these at the end of every frame; game code reads them
// and may set timeScale.
#pragma once
#include <cstdint>

namespace pel {

struct Time {
  static inline float deltaTime = 1.0f / 60.0f;          ///< scaled seconds of this frame
  static inline float unscaledDeltaTime = 1.0f / 60.0f;  ///< real seconds of this frame
  static inline float time = 0;                          ///< scaled seconds since start
  static inline double timeAsDouble = 0;
  static inline float unscaledTime = 0;
  static inline double unscaledTimeAsDouble = 0;
  static inline float timeScale = 1;  ///< 0 pauses scaled time
  static inline int64_t frameCount = 0;
  static inline float fixedStep = 1.0f / 60.0f;  ///< headless frame length
  /// Seconds of wall clock since the process started.
  static double realtimeSinceStartup();
};

}  // namespace pel
